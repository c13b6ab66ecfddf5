#pragma once
// Base of every skill state: an attack that starts its skill's cooldown when it is entered (cut
// by the worn skin's bonus), tells the achievements a skill was used and tells the hub's special
// wheel what it performs.
#include "engine/data/register_type.h"
#include "game/player/combat/attack.h"
#include "game/player/combat/skill_state_info.h"

namespace game {

class Skill;
class Skin;

class SkillStateBase : public Attack, public ISkillStateInfo {
  SF_TYPE(SkillStateBase)

  Skill* skillData = nullptr;
  bool allowUseAirbone = false;  // airborne states may enter this state as the special

  template <class V>
  void Fields(V& v) {
    Attack::Fields(v);
    v("skillData", skillData);
    v("allowUseAirbone", allowUseAirbone);
  }

  void EnterState(StateMachineController& stateMachine) override;

  const Skill* SkillData() const override { return skillData; }
  bool AllowUseAirborne() const override { return allowUseAirbone; }

  // The cooldown a skill starts with under a skin; a missing or unusable bonus counts as none.
  static float StartedCooldown(const Skill& skill, const Skin* skin);

 protected:
  void StartCooldown(StateMachineController& stateMachine);
};

}  // namespace game
