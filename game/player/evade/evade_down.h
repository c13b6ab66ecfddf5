#pragma once
// The counter strike a dodge ends in: a root-motion clip, a run-up to the recorded target,
// optionally in slow motion, and a strike of fixed damage on
// everyone in reach, one kind lighter than the clip's event. From it the combo goes on.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/player/combat/attack.h"

namespace game {

class Enemy;

class EvadeDown : public Attack {
  SF_TYPE(EvadeDown)

  static constexpr int kCounterDamage = 10;
  static constexpr float kRunUpFall = -10;  // m/s held down during the run-up
  static constexpr float kRunUpSlack = 1;   // stops this far outside the target's radius

  bool allowJumpCancel = false;
  bool allowSwitchTarget = false;
  bool increaseAttackIndex = true;
  float moveToEnemySpeed = 20;
  bool endWithIdleLow = false;
  eng::ClipTransition testAnimation;  // played whenever it is set
  std::vector<eng::ClipTransition> attackAnimations;

  template <class V>
  void Fields(V& v) {
    Attack::Fields(v);
    v("allowJumpCancel", allowJumpCancel);
    v("allowSwitchTarget", allowSwitchTarget);
    v("increaseAttackIndex", increaseAttackIndex);
    v("moveToEnemySpeed", moveToEnemySpeed);
    v("endWithIdleLow", endWithIdleLow);
    v("testAnimation", testAnimation);
    v("attackAnimations", attackAnimations);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;
  void CanCombo() override { canCombo = true; }
  void HitCheck(int knockBackType) override;

  // How the counter strikes: always one kind lighter, a fixed damage, a medium haptic, no shake.
  static StrikeRules Rules();

  bool canCombo = false;

 protected:
  void OnClipEnd() override { EndInIdle(endWithIdleLow); }

 private:
  const eng::ClipTransition* ChooseClip();
  void RunUp();
  void SetRootMotion(bool on);
  void SetSmoothing(bool on);
  void ShowCounterCam();
  void StrikeOlderMobs(int knockBackType);

  std::vector<eng::Ref<Enemy>> olderMobs_;  // kept, so a warm counter allocates nothing
  HitRecords<4> olderRecords_;
  bool attack_ = false;
  bool jump_ = false;
  bool dodge_ = false;
  bool special_ = false;
  bool moveToEnemy_ = false;
  bool enableAttackMotionThisState_ = false;
};

}  // namespace game
