#pragma once
// The ground slam skill: a drive straight down and one area strike on the clip's HitCheck, every
// victim getting the event's kind. After the clip's combo point an attack starts a fresh combo;
// a dodge leaves at any time (moving the combo on once the slam has struck).
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/evade/skill_state_base.h"

namespace game {

class SpecialAttack : public SkillStateBase {
  SF_TYPE(SpecialAttack)

  static constexpr float kDriveDown = 50;  // m/s at entry

  bool canCombo = false;
  bool attack = false;
  bool dodge = false;
  eng::ClipTransition skillAnimation;

  template <class V>
  void Fields(V& v) {
    SkillStateBase::Fields(v);
    v("skillAnimation", skillAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void CanCombo() override { canCombo = true; }
  void HitCheck(int knockBackType) override;

  // Event kind for everyone, rolled damage, heavy haptic, one combo step; a miss is silent.
  static StrikeRules Rules();
};

}  // namespace game
