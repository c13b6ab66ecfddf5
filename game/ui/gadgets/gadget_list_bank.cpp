/*
 * Moves the shown model and the detail box along with the list's focus. The old model is hidden
 * before the new one is shown, so a gadget that sits on both cards stays visible.
 */
#include "game/ui/gadgets/gadget_list_bank.h"

#include "engine/core/game_object.h"
#include "engine/math/quat.h"
#include "game/ui/gadgets/gadget_content_box.h"
#include "game/ui/gadgets/gadget_tab.h"

namespace game {

void GadgetListBank::Selected(MenuCard* previous, MenuCard* current) {
  if (auto* was = dynamic_cast<GadgetContentBox*>(previous)) {
    if (GadgetUI* item = was->gadgetUI.Get()) item->ShowModel(false);
  }
  auto* now = dynamic_cast<GadgetContentBox*>(current);
  GadgetUI* item = now ? now->gadgetUI.Get() : nullptr;
  if (!item) return;
  if (GadgetTab* tab = gadgetTab.Get()) tab->SelectGadget(item);
  item->ShowModel(true);
  // The turn left from an earlier showing is cleared, so the model starts from its parent's
  // facing.
  if (eng::GameObject* model = item->gadgetModel.Get())
    model->transform().SetLocalRotation(eng::Quat::identity);
}

}  // namespace game

SF_REGISTER(game::GadgetListBank, "Game.GadgetListBank", SF_BASES(game::MenuListBank));
