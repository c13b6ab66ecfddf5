#pragma once
// A slot of the special (skill) wheel: the skill equipped in the save data's skill slot boxID.
#include "engine/data/register_type.h"
#include "game/hud/wheel_slot.h"

namespace game {

class Skill;

class SkillWheelSlot : public WheelSlot {
  SF_TYPE(SkillWheelSlot)

  // Kept as it was when the equipped entry is empty; only the icon goes.
  Skill* skillData = nullptr;

  template <class V>
  void Fields(V& v) {
    WheelSlot::Fields(v);
    v("skillData", skillData);
  }

  void Initiate() override;
};

}  // namespace game
