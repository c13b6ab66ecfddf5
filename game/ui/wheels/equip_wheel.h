#pragma once
// What the gadget and skill equip wheels of the hero menu share. A tap on a slot puts the item
// the wheel was opened for into it, taking it out of any other slot first; a tap on a locked slot
// offers the slot for a rewarded video, and the reward opens the slot and puts the item there.
//
// An equip the save data would refuse (the item is not owned) changes nothing at all, so that no
// slot loses its item on the screen or in memory while the stored equips still hold it.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class UserData;

class EquipWheel : public eng::Component {
  SF_TYPE(EquipWheel)

  static constexpr const char* kSlotPlacement = "RW_UNLOCK_SKILL_SLOT";

  eng::Ref<eng::GameObject> popupBuySlot;
  int selectingSLot = 0;

  void SelectSlot(int slot);
  void SetSlot();
  // The buy offer's button.
  void SlotPurchase();

 protected:
  EquipWheel() = default;

  virtual int SlotCount() const = 0;
  virtual bool SlotLocked(const UserData& save, int slot) const = 0;
  // Whether there is an item to place and the save data would equip it.
  virtual bool CanEquip(const UserData& save) const = 0;
  // Empties every slot (in the save data's list and on its widget) that holds the item.
  virtual void TakeOutOfSlots(UserData& save) = 0;
  virtual void Equip(UserData& save, int slot) = 0;
  virtual void UnlockSlot(UserData& save, int slot) = 0;
  virtual void ReloadDetails() = 0;
};

// The pieces the two wheels run over their own lists and widgets.
namespace equip {

template <class Item>
bool Owns(const std::vector<Item*>& owned, const Item* item) {
  return item && std::find(owned.begin(), owned.end(), item) != owned.end();
}

template <class Widget>
Widget* SlotWidget(const std::vector<eng::Ref<Widget>>& slots, int slot) {
  if (slot < 0 || slot >= static_cast<int>(slots.size())) return nullptr;
  return slots[static_cast<std::size_t>(slot)].Get();
}

// Empties every entry of equipped that holds item, and its widget (clear(widget)).
template <class Item, class Widget, class Show>
void TakeOut(std::vector<Item*>& equipped, const std::vector<eng::Ref<Widget>>& slots,
             const Item* item, Show clear) {
  for (std::size_t i = 0; i < equipped.size(); ++i) {
    if (equipped[i] != item) continue;
    equipped[i] = nullptr;
    if (Widget* widget = SlotWidget(slots, static_cast<int>(i))) clear(*widget);
  }
}

}  // namespace equip

}  // namespace game
