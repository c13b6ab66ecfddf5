#pragma once
// Shows one skill with the button that fits it: locked while a prerequisite is not owned,
// equip for an owned special skill, else unlocked.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/skill.h"

namespace game {

enum class SkillBoxState { Locked, Unlockable, Unlocked, Equip };

class SkillInfoBox : public eng::Component {
  SF_TYPE(SkillInfoBox)

  Skill* skillData = nullptr;

  template <class V>
  void Fields(V& v) {
    v("skillData", skillData);
  }

  void LoadSkillData();
  SkillBoxState state() const { return state_; }

 private:
  SkillBoxState state_ = SkillBoxState::Locked;
};

}  // namespace game
