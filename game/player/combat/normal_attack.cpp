/*
 * Runs one combo step from entry to clip end. EnterState either hands over to another attack or
 * starts the clip; after that each frame steers the run-up and reads input, each physics step
 * advances the motion path, and the late update turns the model. The HitCheck event ends the
 * run-up and strikes. The flags are shared between these calls, so EnterState has to reset them
 * before the clip plays.
 */
#include "game/player/combat/normal_attack.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/math/quat.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {
constexpr float kMotionProbePad = 0.15f;
}  // namespace

void NormalAttack::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  moveToEnemy_ = false;
  if (EnemyBase* t = FindTarget(); t && t->canBeTarget) {
    moveToEnemy_ = true;
    target_ = t;
    // The machine has already been sent to another state here, so starting this step's clip would
    // play it over that one.
    if (RedirectFor(*t)) return;
  }
  canCombo = false;
  rotate_ = true;
  enableAttackMotionThisState_ = enableAttackMotion;
  motionIndex_ = 0;
  if (testAnimation.HasClip()) {
    eng::ClipTransition fromStart = testAnimation;
    fromStart.normalizedStartTime = 0;
    PlayClip(fromStart);
  } else if (!attackAnimations.empty()) {
    const int pick = world().random().Range(0, static_cast<int>(attackAnimations.size()));
    PlayClip(attackAnimations[static_cast<std::size_t>(pick)]);
  }
  if (triggerCinemaCam) BeginSlowMotion();
}

bool NormalAttack::RedirectFor(EnemyBase& t) {
  const eng::Vec3 p = RootPosition();
  const eng::Vec3 tp = t.transform().position();
  // The root's offset is added to the target's feet so that like is compared with like: feet 0.8
  // above the hero's exceed the 0.5 tolerance. Height is tested before distance, so a target both
  // high and far gets the air zip.
  if (std::fabs(tp.y + kRootAboveFeet - p.y) > kHeightTolerance) {
    fsm->ChangeState(statesRef ? statesRef->airZipAttack.Get() : nullptr);
    return true;
  }
  const eng::Transform* m = model.Get();
  const float distance = eng::Vec3::Distance(m ? m->position() : p, tp);
  if (distance > maxReach) {
    CombatManager* hub = combatManager.Get();
    fsm->ChangeState(hub ? hub->DecideLeapAttack(distance) : nullptr);
    return true;
  }
  return false;
}

void NormalAttack::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  const bool attack = input && input->attack;
  const bool jump = input && (input->jump || input->swing);
  const bool dodge = input && input->dodge;
  const bool special = input && input->special;
  MoveTowardEnemy();
  // The calls above may have left this state; reading input then would change state a second time
  // in the same frame.
  if (!fsm || fsm->GetCurrentState() != this) return;
  // The order sets the priority when several buttons are down, and the chain makes one change at
  // most. Attack and special wait for the CanCombo event, while a dodge does not.
  if (canCombo && attack) {
    AdvanceCombo(increaseAttackIndex);
  } else if (canCombo && special) {
    CombatManager* hub = combatManager.Get();
    fsm->ChangeState(hub ? hub->special.Get() : nullptr);
  } else if (dodge) {
    DodgeOut();
  } else if (allowJumpCancel && jump) {
    fsm->ChangeState(statesRef ? statesRef->jump.Get() : nullptr);
  } else if (!grounded) {
    fsm->ChangeState(statesRef ? statesRef->fall.Get() : nullptr);
  }
}

void NormalAttack::MoveTowardEnemy() {
  EnemyBase* t = FollowedTarget(allowSwitchTarget);
  if (!t) {
    enableAttackMotionThisState_ = true;
    return;
  }
  eng::Rigidbody* body = rb.Get();
  const eng::Vec3 p = RootPosition();
  // A target that cannot be targeted is replaced by the hero's own position, so the distance is 0
  // and the run-up stops below.
  const eng::Vec3 q =
      t->canBeTarget ? t->transform().position() + eng::Vec3{0, kRootAboveFeet, 0} : p;
  const float d = (q - p).Magnitude();
  const CombatManager* hub = combatManager.Get();
  const float range = hub ? hub->normalAttackRange : 0.0f;
  // With a target radius of 0.5 and a range of 12, the hero runs while the distance lies between
  // 1.5 and 12.
  if (d > t->radius + 1 && d < range && moveToEnemy_) {
    const eng::Vec3 u = SafeNormalized(q - p);
    if (body) body->SetVelocity({u.x * moveToEnemySpeed, kRunUpFall, u.z * moveToEnemySpeed});
  } else {
    if (body) body->SetVelocity(eng::Vec3::zero);
    enableAttackMotionThisState_ = false;
  }
}

void NormalAttack::FixedUpdateState() {
  if (enableAttackMotionThisState_) ApplyAttackMotion();
  // Counts even while motion is off, so a path switched on midway continues at the current step
  // instead of its beginning.
  motionIndex_ += 1;
}

void NormalAttack::ApplyAttackMotion() {
  if (motionIndex_ < 0 || motionIndex_ >= static_cast<int>(motions.size())) return;
  eng::Rigidbody* body = rb.Get();
  const eng::Transform* m = model.Get();
  if (!body || !m) return;
  // Yaw alone is used, so a tilted model cannot bend the path out of the horizontal plane.
  const eng::Quat yaw = eng::Quat::Euler(0, m->rotation().EulerAngles().y, 0);
  const eng::Vec3 o = yaw * motions[static_cast<std::size_t>(motionIndex_)];
  const eng::Vec3 p = body->position();
  const eng::Vec3 next{p.x + o.x * motionMultiplier, p.y, p.z + o.z * motionMultiplier};
  const eng::Vec3 step = next - p;
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  const eng::LayerMask ground = data ? data->groundLayer : eng::LayerMask{};
  // The probe reaches past the step, 0.35 for a step of 0.2, and a blocked step is dropped whole,
  // not shortened.
  if (!eng::Physics::Raycast(world(), p, step, step.Magnitude() + kMotionProbePad, ground)) {
    body->SetPosition(next);
  }
}

void NormalAttack::LateUpdateState() {
  if (rotate_) TurnModelToward(FlatLookAtTarget(allowSwitchTarget));
}

void NormalAttack::HitCheck(int knockBackType) {
  moveToEnemy_ = false;
  // Turning stops before the strike, so the model keeps the facing it struck with for the rest of
  // the clip.
  if (!rotateAfterFirstHit) rotate_ = false;
  StrikeRules rules;
  rules.cameraShake = true;
  Strike(knockBackType, rules);
  // Ends what EnterState began, after the strike has been dealt.
  if (triggerCinemaCam) EndSlowMotion();
}

void NormalAttack::OnClipEnd() { EndInIdle(endWithIdleLow); }

}  // namespace game

SF_REGISTER(game::NormalAttack, "Game.NormalAttack", SF_BASES(game::Attack));
