/*
 * Runs one attack clip from entry to strike and changes its playback speed as the zip proceeds:
 * slow when the line goes out, fast once the pull is done. Entry sets the per-stay fields that the
 * physics steps read, and motionIndex_ then walks through motions one entry per step.
 * MoveTowardEnemyEvent decides whether those offsets go on moving the body or give way to
 * velocity.
 */
#include "game/player/combat/web_zip_attack.h"

#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/graphics/smooth_graphic.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {
constexpr float kRunUpFall = -10;

SmoothGraphic* SmoothOf(const StateMachineController* m) {
  return m ? dynamic_cast<SmoothGraphic*>(m->smoothGraphic.Get()) : nullptr;
}
}  // namespace

void WebZipAttack::EnterState(StateMachineController& stateMachine) {
  Attack::EnterState(stateMachine);
  target_ = nullptr;
  if (EnemyBase* t = FindTarget(); t && t->canBeTarget) {
    target_ = t;
    const eng::Transform* m = model.Get();
    const float distance =
        eng::Vec3::Distance(m ? m->position() : RootPosition(), t->transform().position());
    // The hub picks an attack for this distance instead. Returning here keeps the clip, the slow
    // motion and the dodge notice from starting in a state that has already handed over.
    if (distance > maxReach) {
      CombatManager* hub = combatManager.Get();
      stateMachine.ChangeState(hub ? hub->DecideLeapAttack(distance) : nullptr);
      return;
    }
  }
  enableAttackMotionThisState_ = enableAttackMotion;
  motionIndex_ = 0;
  // Working on a copy restarts the clip from its beginning without changing the attackAnimation
  // data.
  eng::ClipTransition fromStart = attackAnimation;
  fromStart.normalizedStartTime = 0;
  PlayClip(fromStart);
  if (triggerCinemaCam) BeginSlowMotion();
  BeginZipAttack(stateMachine);
}

void WebZipAttack::UpdateState() {
  Attack::UpdateState();
  const InputManager* input = InputManager::instance(world());
  CheckExits(input && input->attack, input && input->dodge, input && (input->jump || input->swing));
}

void WebZipAttack::MoveTowardEnemyEvent() {
  EnemyBase* t = FollowedTarget(allowSwitchTarget);
  if (!t) {
    enableAttackMotionThisState_ = true;
    clip_.SetSpeed(kFastClipSpeed);
    return;
  }
  eng::Rigidbody* body = rb.Get();
  const eng::Vec3 p = RootPosition();
  // A target that may not be targeted is treated as standing where the hero is, so d is 0 and no
  // run-up follows.
  const eng::Vec3 q = t->canBeTarget ? t->transform().position() : p;
  const float d = (q - p).Magnitude();
  const CombatManager* hub = combatManager.Get();
  // With a radius of 0.5 and a normalAttackRange of 8, the run-up needs a distance above 1.5 and
  // below 8. Without a hub the upper limit is 0, so there is none.
  if (d > t->radius + 1 && d < (hub ? hub->normalAttackRange : 0.0f)) {
    const eng::Vec3 u = SafeNormalized(q - p);
    if (body) body->SetVelocity({u.x * kRunUpSpeed, kRunUpFall, u.z * kRunUpSpeed});
    return;
  }
  if (body) body->SetVelocity(eng::Vec3::zero);
  enableAttackMotionThisState_ = false;
  clip_.SetSpeed(kFastClipSpeed);
}

void WebZipAttack::OnZipStart() { clip_.SetSpeed(kZipClipSpeed); }

// Stops short of the target on the line from p: with p at x = 0, q at x = 10 and a radius of 1,
// the pull ends at x = 8.
eng::Vec3 WebZipAttack::PullEnd(const eng::Vec3& p, const eng::Vec3& q, const EnemyBase& t) const {
  return q - SafeNormalized(q - p) * (t.radius + 1);
}

void WebZipAttack::OnPulled() { clip_.SetSpeed(kFastClipSpeed); }

void WebZipAttack::FixedUpdateState() {
  SmoothGraphic* smooth = SmoothOf(fsm.Get());
  if (enableAttackMotionThisState_) {
    if (smooth) smooth->enableSmooth = eng::Time::timeScale(world()) != 1;
    ApplyAttackMotion();
  } else if (smooth) {
    smooth->enableSmooth = true;
  }
  // Counts steps in which no offset was applied as well, so an entry of motions belongs to a fixed
  // step of the stay.
  motionIndex_ += 1;
}

void WebZipAttack::ApplyAttackMotion() {
  if (motionIndex_ < 0 || motionIndex_ >= static_cast<int>(motions.size())) return;
  eng::Rigidbody* body = rb.Get();
  const eng::Transform* m = model.Get();
  if (!body || !m) return;
  // Only the model's heading turns the offset; a pitch or roll would tilt forward motion into the
  // ground or the air.
  const eng::Quat yaw = eng::Quat::Euler(0, m->rotation().EulerAngles().y, 0);
  body->SetPosition(body->position() + yaw * motions[static_cast<std::size_t>(motionIndex_)]);
}

void WebZipAttack::LateUpdateState() { TurnModelToward(FlatLookAtTarget(allowSwitchTarget)); }

void WebZipAttack::HitCheck(int knockBackType) {
  Strike(knockBackType, StrikeRules{});
  if (triggerCinemaCam) EndSlowMotion();
}

void WebZipAttack::ExitState() {
  ZipAttack::ExitState();
  clip_.SetSpeed(kExitClipSpeed);
}

}  // namespace game

SF_REGISTER(game::WebZipAttack, "Game.WebZipAttack", SF_BASES(game::ZipAttack));
