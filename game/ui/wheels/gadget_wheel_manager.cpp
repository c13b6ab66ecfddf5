/*
 * Supplies the equip wheel's steps for gadgets, working on the save data's gadget lists and the
 * slot widgets together. Open sets the gadget before it shows the wheel; the base class then
 * checks, takes out, equips and reloads through these overrides.
 */
#include "game/ui/wheels/gadget_wheel_manager.h"

#include <cstddef>

#include "game/foundation/assets/gadget.h"
#include "game/foundation/save/user_data.h"

namespace game {

void GadgetWheelManager::Open(Gadget* gadget) {
  gadgetDataToEquip = gadget;
  gameObject().SetActive(true);
}

int GadgetWheelManager::SlotCount() const { return UserData::kGadgetSlots; }

bool GadgetWheelManager::SlotLocked(const UserData& save, int slot) const {
  // The index is not checked here: SelectSlot has already held it between 0 and SlotCount() - 1.
  return !save.gadgetSlotUnlocked[static_cast<std::size_t>(slot)];
}

bool GadgetWheelManager::CanEquip(const UserData& save) const {
  return equip::Owns(save.unlockedGadget, gadgetDataToEquip);
}

void GadgetWheelManager::TakeOutOfSlots(UserData& save) {
  equip::TakeOut(save.equipedGadget, slots, gadgetDataToEquip,
                 [](GadgetWheelSlot& widget) { widget.SetGadget(nullptr); });
}

void GadgetWheelManager::Equip(UserData& save, int slot) {
  // The gadget is not null here, since SetSlot asks CanEquip first and Owns refuses null.
  save.EquipGadget(*gadgetDataToEquip, slot);
  if (GadgetWheelSlot* widget = equip::SlotWidget(slots, slot))
    widget->SetGadget(gadgetDataToEquip);
}

void GadgetWheelManager::UnlockSlot(UserData& save, int slot) { save.UnlockGadgetSlot(slot); }

void GadgetWheelManager::ReloadDetails() {
  if (IGadgetDetails* box = infoBox.Get()) box->LoadGadgetData();
}

}  // namespace game

SF_REGISTER(game::GadgetWheelManager, "Game.GadgetWheelManager", SF_BASES(game::EquipWheel));
