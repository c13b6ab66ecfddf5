#pragma once
// One step of a ground combo: turns to the lock-on target (or hands over to the air-zip or a leap
// attack when it is too high, too low or too far), runs up to it, plays its strike clip, follows
// its recorded motion path and strikes on the clip's HitCheck event.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/combat/attack.h"

namespace game {

class NormalAttack : public Attack {
  SF_TYPE(NormalAttack)

  static constexpr float kHeightTolerance = 0.5f;  // of the target's feet against the hero's
  static constexpr float kRunUpFall = -10;         // keeps the hero on the floor while running up

  bool canCombo = false;
  bool allowJumpCancel = false;
  bool allowSwitchTarget = false;
  bool increaseAttackIndex = true;
  float moveToEnemySpeed = 20;
  bool endWithIdleLow = false;
  float motionMultiplier = 0;
  bool rotateAfterFirstHit = true;
  std::vector<eng::Vec3> motions;  // per physics step, in the model's yaw frame
  eng::ClipTransition testAnimation;
  std::vector<eng::ClipTransition> attackAnimations;

  template <class V>
  void Fields(V& v) {
    Attack::Fields(v);
    v("allowJumpCancel", allowJumpCancel);
    v("allowSwitchTarget", allowSwitchTarget);
    v("increaseAttackIndex", increaseAttackIndex);
    v("moveToEnemySpeed", moveToEnemySpeed);
    v("endWithIdleLow", endWithIdleLow);
    v("motionMultiplier", motionMultiplier);
    v("rotateAfterFirstHit", rotateAfterFirstHit);
    v("motions", motions);
    v("testAnimation", testAnimation);
    v("attackAnimations", attackAnimations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void LateUpdateState() override;

  void CanCombo() override { canCombo = true; }
  void HitCheck(int knockBackType) override;

  bool runningUp() const { return moveToEnemy_; }

 protected:
  void OnClipEnd() override;

 private:
  // True when the step handed over to another attack.
  bool RedirectFor(EnemyBase& t);
  void MoveTowardEnemy();
  void ApplyAttackMotion();

  int motionIndex_ = 0;
  bool moveToEnemy_ = false;
  bool enableAttackMotionThisState_ = false;
  bool rotate_ = false;
};

}  // namespace game
