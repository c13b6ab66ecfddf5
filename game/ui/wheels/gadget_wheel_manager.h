#pragma once
// The gadget equip wheel of the hero menu: four slots, opened over the gadget detail box with the
// gadget to place.
#include <vector>

#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/hud/gadget_wheel_slot.h"
#include "game/ui/research/gadget_details.h"
#include "game/ui/wheels/equip_wheel.h"

namespace game {

class Gadget;

class GadgetWheelManager : public EquipWheel {
  SF_TYPE(GadgetWheelManager)

  Gadget* gadgetDataToEquip = nullptr;
  std::vector<eng::Ref<GadgetWheelSlot>> slots;  // the index is the slot number
  eng::InterfaceRef<IGadgetDetails> infoBox;

  template <class V>
  void Fields(V& v) {
    v("gadgetDataToEquip", gadgetDataToEquip);
    v("slots", slots);
    v("infoBox", infoBox);
    v("popupBuySlot", popupBuySlot);
  }

  // Shows the wheel with the gadget to place.
  void Open(Gadget* gadget);

 protected:
  int SlotCount() const override;
  bool SlotLocked(const UserData& save, int slot) const override;
  bool CanEquip(const UserData& save) const override;
  void TakeOutOfSlots(UserData& save) override;
  void Equip(UserData& save, int slot) override;
  void UnlockSlot(UserData& save, int slot) override;
  void ReloadDetails() override;
};

}  // namespace game
