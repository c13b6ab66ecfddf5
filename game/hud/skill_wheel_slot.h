#pragma once
// A slot of a skill wheel: the skill equipped in the save data's skill slot boxID, with its
// cooldown.
#include "engine/data/register_type.h"
#include "game/hud/wheel_slot.h"

namespace game {

class Skill;

class SkillWheelSlot : public WheelSlot {
  SF_TYPE(SkillWheelSlot)

  Skill* skillData = nullptr;  // none for an empty slot

  template <class V>
  void Fields(V& v) {
    WheelSlot::Fields(v);
    v("skillData", skillData);
  }

  void Initiate() override;
  // What the save data now has in the slot, keeping the highlight.
  void Reload();
  // Shows the skill (none empties the slot) and reads the slot's lock.
  void SetSkill(Skill* skill);
  void Update() override;
};

}  // namespace game
