#pragma once
// The skill equip wheel of the hero menu: six slots for special skills, opened over the skill
// detail box with the skill to place.
#include <vector>

#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/hud/skill_wheel_slot.h"
#include "game/ui/wheels/equip_wheel.h"
#include "game/ui/wheels/skill_details.h"

namespace game {

class Skill;

class SkillWheelManager : public EquipWheel {
  SF_TYPE(SkillWheelManager)

  Skill* skillDataToEquip = nullptr;
  std::vector<eng::Ref<SkillWheelSlot>> slots;  // the index is the slot number
  eng::InterfaceRef<ISkillDetails> infoBox;

  template <class V>
  void Fields(V& v) {
    v("skillDataToEquip", skillDataToEquip);
    v("slots", slots);
    v("infoBox", infoBox);
    v("popupBuySlot", popupBuySlot);
  }

  // Shows the wheel with the skill to place.
  void Open(Skill* skill);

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
