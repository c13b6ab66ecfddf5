#pragma once
// The plunge skill: from the air straight down onto the ground, the falling pose held until the
// ground is near, and an area strike at the landing. An attack after its combo point starts a
// fresh combo.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "game/player/evade/skill_state_base.h"

namespace game {

class DiveAttack : public SkillStateBase {
  SF_TYPE(DiveAttack)

  static constexpr float kHeldPoseSpeed = 0.1f;
  static constexpr float kLandingProbe = 3;  // m below: the landing plays on
  static constexpr float kExtraFall = 150;   // m/s² on top of gravity
  static constexpr float kTurnSeconds = 0.3f;

  eng::ClipTransition skillAnimation;

  template <class V>
  void Fields(V& v) {
    SkillStateBase::Fields(v);
    v("skillAnimation", skillAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;
  void CanCombo() override { canCombo = true; }
  void HitCheck(int knockBackType) override;
  // Clip event: hold the falling pose.
  void Falling();

  // Every victim gets the event's kind, a rolled damage and a heavy haptic; a miss is silent.
  static StrikeRules Rules();

  bool canCombo = false;

 private:
  bool GroundBelow() const;

  bool attack_ = false;
  eng::Tween turn_;
};

}  // namespace game
