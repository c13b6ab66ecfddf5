/*
 * Keeps the hero standing until something hands him over to another state. Entry starts the idle
 * clip and shifts the camera, and leaving puts the camera back. Each frame the base update runs
 * first, then HandOver works down its list and stops at the first rule that applies; only when
 * none does may the model turn towards the camera. rotating_ spans the life of that turn, so a
 * second one can't start over it.
 */
#include "game/player/ground/idle.h"

#include "engine/anim/animation_player.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Idle::EnterState(StateMachineController& stateMachine) {
  GroundState::EnterState(stateMachine);
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && idleAnim.HasClip()) {
    player->Play(idleAnim);
  }
  if (CameraController* camera = Camera()) {
    camera->SetCamera(0);
    camera->LowerShoulderOffset(kShoulderOffset);
    camera->SetCameraSlerpSpeed(kCameraSlerpSpeed);
  }
  if (kinematicStay) {
    if (eng::Rigidbody* body = rb.Get()) body->SetVelocity({});
  }
}

void Idle::ExitState() {
  GroundState::ExitState();
  // A turn left running would swing the model round under the next move.
  turn_.Kill();
  // Cleared here as well as in the completion callback: left set, it would keep the next stay from
  // turning.
  rotating_ = false;
  if (CameraController* camera = Camera()) {
    camera->LowerShoulderOffset(0);
    camera->SetCameraSlerpSpeed(kDefaultCameraSlerpSpeed);
  }
}

// The turn's callback captures this, so the tween must not outlive the state.
void Idle::OnDestroy() { turn_.Kill(); }

void Idle::ApplyGravity() {
  if (!kinematicStay) GroundState::ApplyGravity();
}

void Idle::UpdateState() {
  GroundState::UpdateState();
  // The rules run even when the base already handed over (to a trick, a gadget, the zip): a
  // second hand-over in the same frame wins, so a trick pressed with jump ends in the jump.
  HandOver();
}

void Idle::HandOver() {
  if (jump) {
    ChangeTo(statesRef ? statesRef->jump.Get() : nullptr);
    return;
  }
  if (swing) {
    // With no ground 10 m ahead, a height of 95 gives the corner jump; exactly 90 still gives the
    // plain jump.
    if (!GroundAhead(kCornerProbeAhead) && Height() > kCornerJumpHeight) {
      if (eng::Rigidbody* body = rb.Get()) {
        body->AddForce(FlatCameraForward() * kCornerJumpImpulse, eng::ForceMode::Impulse);
      }
      ChangeTo(statesRef ? statesRef->cornerJump.Get() : nullptr);
    } else {
      ChangeTo(statesRef ? statesRef->jump.Get() : nullptr);
    }
    return;
  }
  if (!grounded && !kinematicStay) {
    ChangeTo(statesRef ? statesRef->fall.Get() : nullptr);
    return;
  }
  if (TryAttack(attack) || TryThrowSpin(throwSpin) || TrySpecial(special) || TryDodge(dodge)) {
    return;
  }
  if (verticalInput != 0 || horizontalInput != 0) {
    ChangeTo(statesRef ? statesRef->walk.Get() : nullptr);
    return;
  }
  // The base may already have handed over this frame, and a turn begun now would run on under the
  // next move.
  if (autoRotate && !rotating_ && IsCurrent()) TurnToCamera();
}

void Idle::TurnToCamera() {
  eng::Transform* m = model.Get();
  const eng::Vec3 look = FlatCameraForward();
  if (!m || look == eng::Vec3{}) return;
  const eng::Vec3 f = m->forward();
  if (eng::Vec3::Angle({f.x, 0, f.z}, look) <= kTurnAroundAngle) return;
  rotating_ = true;
  turn_ = eng::Tween::Rotate(*m, eng::Quat::LookRotation(look), kTurnSeconds);
  turn_.OnComplete([this] { rotating_ = false; });
}

}  // namespace game

SF_REGISTER(game::Idle, "Game.Idle", SF_BASES(game::GroundState));
