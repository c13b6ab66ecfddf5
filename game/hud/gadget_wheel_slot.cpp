#include "game/hud/gadget_wheel_slot.h"

#include <cstddef>

#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void GadgetWheelSlot::Initiate() {
  const UserData* save = SceneUserData();
  Gadget* equipped = nullptr;
  if (save && ValidBox(UserData::kGadgetSlots)) {
    const auto box = static_cast<std::size_t>(boxID);
    locked = !save->gadgetSlotUnlocked[box];
    if (box < save->equipedGadget.size()) equipped = save->equipedGadget[box];
  } else {
    locked = true;
  }
  if (equipped) gadgetData = equipped;
  ShowItem(equipped ? &equipped->gadgetIcon : nullptr, equipped ? &equipped->gadgetName : nullptr);
  PrepareImage();
}

}  // namespace game

SF_REGISTER(game::GadgetWheelSlot, "Game.GadgetWheelSlot", SF_BASES(game::WheelSlot));
