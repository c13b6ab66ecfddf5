/*
 * Loads a wheel slot's gadget and lock state from the save data, then refreshes its numbers every
 * frame. Initiate and Reload both end in SetGadget, which sets the gadget that Update reads.
 */
#include "game/hud/gadget_wheel_slot.h"

#include <cstddef>

#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"

namespace game {

void GadgetWheelSlot::Initiate() {
  Reload();
  PrepareImage();
}

void GadgetWheelSlot::Reload() {
  const UserData* save = SceneUserData(world());
  Gadget* equipped = nullptr;
  if (save && ValidBox(UserData::kGadgetSlots)) {
    const auto box = static_cast<std::size_t>(boxID);
    // The saved list can be shorter than the number of slots; a box past its end counts as empty.
    if (box < save->equipedGadget.size()) equipped = save->equipedGadget[box];
  }
  SetGadget(equipped);
}

void GadgetWheelSlot::SetGadget(Gadget* gadget) {
  const UserData* save = SceneUserData(world());
  const bool inRange = boxID >= 0 && boxID < UserData::kGadgetSlots;
  // Without save data, or with a box out of range, ReadLock gets null, so the lock array is never
  // indexed outside its bounds.
  ReadLock(save && inRange ? &save->gadgetSlotUnlocked[static_cast<std::size_t>(boxID)] : nullptr);
  gadgetData = gadget;
  ShowItem(gadget ? &gadget->gadgetIcon : nullptr, gadget ? &gadget->gadgetName : nullptr);
}

eng::GameObject* GadgetWheelSlot::ChargeDisplay() const {
  eng::Text* text = charges.Get();
  if (!text) return nullptr;
  eng::Transform* parent = text->transform().parent();
  return parent ? &parent->gameObject() : &text->gameObject();
}

void GadgetWheelSlot::Update() {
  const Gadget* gadget = gadgetData;
  eng::GameObject* display = ChargeDisplay();
  if (!gadget) {
    ClearNumbers();
    if (eng::Text* text = charges.Get()) {
      EmptyText(*text);
      // The label skips a number equal to the last one shown, so after the text is emptied it must
      // forget that number, or the same count would stay blank later.
      chargesLabel_.Forget();
    }
    if (display) display->SetActive(false);
    return;
  }
  if (!cooldown.Get() || !charges.Get()) return;
  ShowCooldownLeft(gadget->currentCooldown());
  const bool counted = gadget->charges > 1 && gadget->currentCharge() > 0;
  // The display cannot be null here, since ChargeDisplay gives null only for an unset charges
  // reference, which was ruled out above.
  display->SetActive(counted);
  if (counted) chargesLabel_.Show(*charges.Get(), gadget->currentCharge());
}

}  // namespace game

SF_REGISTER(game::GadgetWheelSlot, "Game.GadgetWheelSlot", SF_BASES(game::WheelSlot));
