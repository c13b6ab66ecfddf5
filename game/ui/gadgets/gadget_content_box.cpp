/*
 * Binds a card to the gadget the list hands over, then checks the save data on every update to
 * keep its marks and pips current. ShowItem has to come first: until it has found a gadget, Update
 * leaves the card alone.
 */
#include "game/ui/gadgets/gadget_content_box.h"

#include <algorithm>

#include "engine/core/named_ops.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/gadgets/gadget_new_checker.h"
#include "game/ui/gadgets/gadget_ui.h"

namespace game {

void GadgetContentBox::ShowItem(eng::Object* content) {
  gadgetData = TakeItem(content, gadgetUI, &GadgetUI::gadgetData, &GadgetNewChecker::gadgetData);
  if (!gadgetData) return;
  ShowFace(gadgetIcon, gadgetData->gadgetIcon, gadgetName, gadgetData->gadgetName);
  PaintLevels();
}

void GadgetContentBox::PaintLevels() {
  const int level = gadgetData ? gadgetData->level() : 0;
  for (std::size_t i = 0; i < levels.size(); ++i) {
    eng::Image* pip = levels[i].Get();
    if (!pip) continue;
    // At level 2 pips 0 and 1 turn white and the rest black; level 0 leaves them all black.
    const bool lit = static_cast<int>(i) < level;
    pip->SetColor(lit ? eng::Color{1, 1, 1, 1} : eng::Color{0, 0, 0, 1});
  }
}

void GadgetContentBox::Update() {
  if (!gadgetData) return;
  const UserData* user = SceneUserData(world());
  const bool owned = user && std::find(user->gadgetBlueprint.begin(), user->gadgetBlueprint.end(),
                                       gadgetData) != user->gadgetBlueprint.end();
  ShowMarks(owned);
  // Painted again on each update, so a level gained while the card is up shows without a new
  // ShowItem.
  if (owned) PaintLevels();
}

// Needs a gadget: MenuCard asks HasItem before each call.
void GadgetContentBox::MarkSeen() { gadgetData->Checked(world()); }

void GadgetContentBox::HideModel() {
  if (GadgetUI* item = gadgetUI.Get()) item->ShowModel(false);
}

}  // namespace game

SF_REGISTER(game::GadgetContentBox, "Game.GadgetContentBox", SF_BASES(game::MenuCard));
