/*
 * Switches the gadget's model on or off for the list bank and the card; an unset model is skipped.
 */
#include "game/ui/gadgets/gadget_ui.h"

#include "game/foundation/assets/gadget.h"

namespace game {

void GadgetUI::ShowModel(bool on) {
  if (eng::GameObject* model = gadgetModel.Get()) model->SetActive(on);
}

}  // namespace game

SF_REGISTER(game::GadgetUI, "Game.GadgetUI", SF_BASES(eng::Component));
