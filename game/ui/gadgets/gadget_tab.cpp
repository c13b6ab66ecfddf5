/*
 * Passes the focused gadget between the list, the detail box and the screens opened from it. The
 * list bank brings an item in through SelectGadget, and the box asks for the wheel through
 * OpenWheel. A target that is not set makes the request do nothing.
 */
#include "game/ui/gadgets/gadget_tab.h"

#include "engine/core/named_ops.h"
#include "game/ui/gadgets/gadget_ui.h"

namespace game {

void GadgetTab::SelectGadget(GadgetUI* gadgetUI) {
  GadgetInfoBox* box = gadgetInfoBox.Get();
  if (!box || !gadgetUI) return;
  // Set before the load, which reads the gadget from this field.
  box->gadgetData = gadgetUI->gadgetData;
  box->LoadGadgetData();
}

void GadgetTab::OpenWheel(Gadget* gadget) {
  if (GadgetWheelManager* equip = wheel.Get()) equip->Open(gadget);
}

void GadgetTab::OpenReseach() {
  GadgetInfoBox* box = gadgetInfoBox.Get();
  GadgetResearchPanel* screen = researchPanel.Get();
  if (!screen) return;
  // Without a detail box the screen still opens, with a null gadget.
  screen->OpenResearchPanel(box ? box->gadgetData : nullptr);
  screen->gadgetInfoBox = box;
}

}  // namespace game

SF_REGISTER(game::GadgetTab, "Game.GadgetTab", SF_BASES(game::HeroPropTab));
SF_OPERATIONS(game::GadgetTab, game::HeroPropTab,
              eng::op("OpenReseach", &game::GadgetTab::OpenReseach))
