/*
 * Runs the hero relative to the camera and decides each frame whether the run goes on. UpdateState
 * sets the body's drag and then HandOver tries the exits in order. Move records in isStepping_
 * whether a ledge was just stepped, which HandOver reads so as not to fall and Animate reads to
 * hold the run's speed. CalcModelRotation leaves moveDirection for Animate's heading. Two tweens,
 * the turn and the climb lift, act on the model and the body over several frames and are killed on
 * leaving.
 */
#include "game/player/ground/walk.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quat.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

// Closes a share of the gap each frame: at rate 10 and 0.02 s that is a fifth of it. The clamp
// makes a long frame land on the target instead of overshooting.
float Approach(const eng::World& world, float current, float target, float rate) {
  return eng::Mathf::Lerp(current, target,
                          std::clamp(rate * eng::Time::deltaTime(world), 0.0f, 1.0f));
}

}  // namespace

void Walk::EnterState(StateMachineController& stateMachine) {
  GroundState::EnterState(stateMachine);
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && !walk4D.children.empty()) {
    walkingAnimationState_ = player->Play(walk4D);
    walkingAnimationState_.SetParameter({0, 0});
  }
  if (const PlayerData* data = stateMachine.playerData.Get()) {
    climbableLayer_ = data->climbableLayer;
  }
  climbing_ = false;
  isStepping_ = false;
  if (CameraController* camera = Camera()) {
    camera->SetCamera(0);
    camera->SetCameraSlerpSpeed(kCameraSlerpSpeed);
  }
}

void Walk::ExitState() {
  GroundState::ExitState();
  turn_.Kill();
  climbLift_.Kill();
  climbing_ = false;
  // ApplyDrag may have left 0 or the pinning drag on the body; the latter would hold the next move
  // in place.
  if (eng::Rigidbody* body = rb.Get()) body->SetDrag(groundDrag);
  if (CameraController* camera = Camera()) camera->SetCameraSlerpSpeed(kDefaultCameraSlerpSpeed);
}

void Walk::OnDestroy() {
  turn_.Kill();
  climbLift_.Kill();
}

void Walk::UpdateState() {
  GroundState::UpdateState();
  ApplyDrag();
  // As standing: these still run after the base handed over, and a second hand-over wins.
  HandOver();
}

void Walk::HandOver() {
  // The jump button jumps while running too, as it does while standing: a player pressing it
  // mid-run expects a jump, not nothing.
  if (jump) {
    ChangeTo(statesRef ? statesRef->jump.Get() : nullptr);
    return;
  }
  if (swing) {
    Swing();
    return;
  }
  // A step lifts the body off the ground for a moment, and without the isStepping_ test that would
  // count as a fall.
  if (!grounded && !isStepping_) {
    ChangeTo(statesRef ? statesRef->fall.Get() : nullptr);
    return;
  }
  if (TryAttack(attack) || TryThrowSpin(throwSpin) || TryDodge(dodge) || TrySpecial(special)) {
    return;
  }
  TryClimb();
  if (verticalInput < kPullBack) {
    if (CameraController* camera = Camera()) camera->SetCameraSlerpSpeed(kPullBackSlerpSpeed);
  }
  const eng::Rigidbody* body = rb.Get();
  // With a moveSpeed of 10, letting go above 5 brakes; at 5 or below the hero stays in this state
  // and comes to rest.
  if (body && body->velocity().Magnitude() > kSprintStopShare * moveSpeed && verticalInput == 0 &&
      horizontalInput == 0) {
    ChangeTo(statesRef ? statesRef->stop.Get() : nullptr);
  }
}

// Ground found at either 10 or 15 m ahead means a plain jump. The corner jump needs both probes to
// miss and a height above 100.
void Walk::Swing() {
  PlayerStateBase* jumpState = statesRef ? statesRef->jump.Get() : nullptr;
  if (GroundAhead(kCornerProbeAhead) || GroundAhead(kFarProbeAhead)) {
    ChangeTo(jumpState);
  } else if (Height() > kCornerJumpHeight) {
    ChangeTo(statesRef ? statesRef->cornerJump.Get() : nullptr);
  } else {
    ChangeTo(jumpState);
  }
}

void Walk::TryClimb() {
  const eng::Transform* m = model.Get();
  StateMachineController* machine = fsm.Get();
  if (!m || !machine || verticalInput <= 0) return;
  eng::RaycastHit hit;
  if (!eng::Physics::Raycast(world(), m->position(), m->forward(), hit, kClimbProbe,
                             climbableLayer_)) {
    return;
  }
  // Points into the wall, against its normal. It is stored before the lean test, so it changes
  // even when the climb is then refused.
  machine->customVectorForClimb = -hit.normal;
  const eng::Vec3 into = machine->customVectorForClimb;
  // A vertical wall has a level normal, so the angle to up is 90 and the lean 0. A wall 2 degrees
  // off is refused, and so is a zero normal, which yields -90.
  const float lean = into == eng::Vec3{} ? -90 : eng::Vec3::Angle(into, eng::Vec3::up) - 90;
  if (std::fabs(lean) >= kClimbMaxLean || climbing_) return;
  eng::Rigidbody* body = rb.Get();
  // The lift belongs to a run still going on, not to a move the base handed over to this frame.
  if (!body || !IsCurrent()) return;
  // Stays set until the state is left or entered again, so pushing on against the wall doesn't
  // restart the lift.
  climbing_ = true;
  climbLift_ = eng::Tween::To<float>(
      *body, [body] { return body->position().y; },
      [body](float y) {
        // Only the height is driven; x and z are read afresh at each step, so the body's own
        // movement along the ground is kept.
        const eng::Vec3 p = body->position();
        body->SetPosition({p.x, y, p.z});
      },
      body->position().y + kClimbLift, kClimbLiftSeconds);
  climbLift_.OnComplete([this] {
    // Another move may have taken over while the lift was running.
    if (IsCurrent()) ChangeTo(statesRef ? statesRef->climb.Get() : nullptr);
  });
}

void Walk::ApplyDrag() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  if (!grounded) {
    body->SetDrag(0);
    return;
  }
  if (verticalInput != 0 || horizontalInput != 0) {
    body->SetDrag(groundDrag);
    return;
  }
  const StateMachineController* machine = fsm.Get();
  const float rootHeight = machine ? machine->transform().position().y : transform().position().y;
  // The body is pinned only when the root is within 0.1 of its resting height above the ground
  // point. Further off it keeps the normal drag, so it can still settle.
  const bool pinned = std::fabs(groundPoint.y + kRootAboveFeet - rootHeight) < kRestSlack;
  body->SetDrag(pinned ? kPinnedDrag : groundDrag);
}

void Walk::Move(eng::Transform& player) {
  GroundState::Move(player);
  isStepping_ = StepUp();
}

bool Walk::StepUp() {
  const bool held = verticalInput != 0 || horizontalInput != 0;
  // On a slope the rising ground itself could meet the feet ray and pass for a ledge.
  if (!held || eng::Vec3::Angle(groundNormal, eng::Vec3::up) >= kLevelAngle) return false;
  const eng::Transform* feet = feetRaycastPoint.Get();
  const eng::Transform* step = stepRaycastPoint.Get();
  eng::Rigidbody* body = rb.Get();
  if (!feet || !step || !body) return false;
  if (!eng::Physics::Raycast(world(), feet->position(), feet->forward(), kFeetProbe, groundLayer)) {
    return false;
  }
  // The feet ray must hit and this one must miss: an obstacle that meets both is too tall to step
  // onto.
  if (eng::Physics::Raycast(world(), step->position(), step->forward(), kStepProbe, groundLayer)) {
    return false;
  }
  body->SetPosition(body->position() + eng::Vec3::up * kStepUp);
  const eng::Vec3 v = body->velocity();
  // Vertical speed is dropped so that it neither undoes the lift nor adds to it; the run's speed
  // along the ground is kept.
  body->SetVelocity({v.x, 0, v.z});
  return true;
}

// Without input moveDirection becomes zero and modelRotation the model's present heading, and no
// new turn starts. Without an orientation the world axes stand in for the view.
void Walk::CalcModelRotation(eng::Transform& m) {
  const eng::Transform* view = orientation.Get();
  const eng::Vec3 f = view ? view->forward() : eng::Vec3::forward;
  const eng::Vec3 r = view ? view->right() : eng::Vec3::right;
  moveDirection = f * verticalInput + r * horizontalInput;
  const bool held = verticalInput != 0 || horizontalInput != 0;
  const eng::Vec3 d = held ? moveDirection : m.forward();
  modelRotation = eng::Quat::LookRotation(Flat(d), eng::Vec3::up);
  if (!held) return;
  // Restarted every frame so the turn always heads for the latest stick direction.
  turn_.Kill();
  turn_ = eng::Tween::Rotate(m, modelRotation, kTurnSeconds);
}

void Walk::Animate() {
  if (!walkingAnimationState_) return;
  const eng::Vec2 current = walkingAnimationState_.parameter();
  const eng::Rigidbody* body = rb.Get();
  const float speed = body ? body->velocity().Magnitude() : 0;
  // While stepping the blend takes moveSpeed outright, so a body slowed by the ledge doesn't show
  // as a break in the run.
  const float s = isStepping_ ? moveSpeed : Approach(world(), current.x, speed, kSpeedBlendRate);
  float g = 0;
  if (moveDirection != eng::Vec3{}) {
    const eng::Vec3 look = FlatCameraForward();
    // The heading is 0 when running the way the camera looks and near 180 either way when running
    // towards it. With no direction held it stays at 0, unsmoothed.
    g = eng::Vec3::SignedAngle(look, moveDirection, eng::Vec3::up);
    // Across the seam at 180 degrees the blend would sweep the whole circle: jump instead.
    if (g >= -kSeamAngle && g <= kSeamAngle) g = Approach(world(), current.y, g, kAngleBlendRate);
  }
  walkingAnimationState_.SetParameter({s, g});
}

}  // namespace game

SF_REGISTER(game::Walk, "Game.Walk", SF_BASES(game::GroundState));
