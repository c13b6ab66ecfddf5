/*
 * Holds the hero against a wall and moves him over it with physics forces. The shared piece is
 * customGravity, which points into the wall: entry takes it from the controller, the wall probe
 * refreshes it during the frame update, and the press, the climb direction, the model's turn and
 * the wall jump read it. The frame update reads input, poses the model and tests the exits; the
 * fixed update applies the forces and the drag.
 */
#include "game/player/traversal/climb.h"

#include "engine/anim/animation_player.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/handover_targets.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/traversal_math.h"

namespace game {

using traversal::Clamp01;
using traversal::Flat;
using traversal::SafeNormalized;

void Climb::Awake() {
  PlayerStateBase::Awake();
  canBeStaggered = true;
}

void Climb::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  if (const PlayerData* data = stateMachine.playerData.Get()) {
    orientation = data->orientation;
    playerHeight = data->playerHeight;
    climbableLayer = data->climbableLayer;
    groundLayer = data->groundLayer;
  }
  // The controller's vector must be written before the state is entered, since this is the one
  // place it is copied.
  customGravity = stateMachine.customVectorForClimb;
  if (eng::AnimationPlayer* player = animPlayer.Get();
      player && !climb4DAnimation.children.empty()) {
    climbAnimationState = player->Play(climb4DAnimation);
  }
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetVelocity({});
    body->SetDrag(kMovingDrag);
  }
  // A swing button still held from the swing is not a wall jump.
  if (InputManager* input = InputManager::instance(world())) input->SwingReleased();
  jump = false;
}

// The model is turned before StillOnWall probes again, so it follows the wall direction found on
// the previous update, or the one given on entry.
void Climb::UpdateState() {
  PlayerStateBase::UpdateState();
  GetInput();
  CalcModelRotation();
  if (eng::Transform* m = model.Get()) RotateModel(*m);
  Animate();
  StateMachineController* machine = fsm.Get();
  if (!machine || !statesRef) return;
  // The three tests do not stop one another: each that holds hands over in turn.
  if (!StillOnWall()) {
    PlayerStateBase* topOut = statesRef->jumpFromClimb.Get();
    // ChangeState enters the new state at once, so the timeout has to be set before the call.
    if (auto* target = dynamic_cast<IClimbTimeoutTarget*>(topOut)) {
      target->SetClimbTimeout(kTopOutTimeout);
    }
    machine->ChangeState(topOut);
  }
  // At the foot of a wall the ground is still within reach of the probe: pushing up the wall
  // climbs on, or a run-up from the street would be put back on its feet the frame it began.
  if (GroundCheck() && verticalInput <= 0) machine->ChangeState(statesRef->walk.Get());
  if (jump) {
    PlayerStateBase* wallJump = statesRef->wallJump.Get();
    if (auto* target = dynamic_cast<IWallDirectionTarget*>(wallJump)) {
      target->SetWallDirection(customGravity);
    }
    machine->ChangeState(wallJump);
  }
}

// Move comes first because it writes moveDirection, which ApplyDrag reads to choose between the
// still and the moving drag.
void Climb::FixedUpdateState() {
  Move();
  AppyGravity();
  ApplyDrag();
}

void Climb::GetInput() {
  const InputManager* input = InputManager::instance(world());
  if (!input) return;
  horizontalInput = input->move.y;
  // The stick's x is the climbing axis here and its y the sideways one; a pull downward counts as
  // zero.
  verticalInput = input->move.x > 0 ? input->move.x : 0;
  jump = input->jump || input->swing || input->dodge;
}

// Builds the wanted movement from two axes on the wall. With customGravity (0,0,1) and a climbDir
// of (0,1,0), side is (-1,0,0), so subtracting it sends a positive horizontalInput towards +x.
eng::Vec3 Climb::ClimbDirection() const {
  const eng::Vec3 camFlat = orientation ? Flat(orientation->forward()) : eng::Vec3{};
  const eng::Vec3 planeRight = SafeNormalized(eng::Vec3::Cross(customGravity, eng::Vec3::up));
  const eng::Vec3 climbDir = traversal::FindForwardVectorOnWall(camFlat, planeRight);
  const eng::Vec3 side = SafeNormalized(eng::Vec3::Cross(customGravity, climbDir));
  eng::Vec3 wanted = climbDir * verticalInput - side * horizontalInput;
  if (traversal::AreVectorsOpposite(eng::Vec3{0, wanted.y, 0}, eng::Vec3::up)) {
    // Keeps just the part along the wall's horizontal line, so a heading that points down turns
    // into a sideways one.
    wanted = eng::Vec3::Project(wanted, eng::Vec3::Cross(customGravity, eng::Vec3::up));
  }
  return wanted;
}

void Climb::Move() {
  moveDirection = ClimbDirection();
  eng::Rigidbody* body = rb.Get();
  const eng::Vec3 unit = SafeNormalized(moveDirection);
  if (body && unit.SqrMagnitude() > 0) {
    // The direction is normalized, so a slight tilt of the stick pushes as hard as a full one.
    body->AddForce(unit * moveSpeed * 10, eng::ForceMode::Force);
  }
}

void Climb::AppyGravity() {
  if (eng::Rigidbody* body = rb.Get()) body->AddForce(customGravity * kWallPress);
}

void Climb::ApplyDrag() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetDrag(moveDirection.SqrMagnitude() == 0 ? kStillDrag : kMovingDrag);
  }
}

// Refreshes customGravity as well as answering. The ray starts 2 back from the hero and runs 4, so
// it reaches 2 past him and still finds a wall he is pressed right up against.
bool Climb::StillOnWall() {
  const eng::Vec3 self = transform().position();
  eng::RaycastHit hit;
  const bool onWall =
      eng::Physics::Raycast(world(), self - SafeNormalized(customGravity) * kWallProbeBack,
                            customGravity, hit, kWallProbeLength, climbableLayer);
  customGravity = onWall ? -hit.normal : eng::Vec3{};
  const eng::Transform* m = model.Get();
  if (m && horizontalInput != 0) {
    const eng::Vec3 side = horizontalInput < 0 ? -m->right() : m->right();
    eng::RaycastHit corner;
    if (eng::Physics::Raycast(world(), self, side, corner, kSideProbeLength, climbableLayer)) {
      // A wall met on the side being moved to takes over as the new direction, which carries the
      // hero round an inner corner. The result still reports the first probe alone.
      customGravity = -corner.normal;
    }
  }
  return onWall;
}

bool Climb::GroundCheck() {
  // The sphere starts playerHeight above the hero's position and travels playerHeight plus 2, so
  // its centre ends 2 below that position. Ground steeper than 45 degrees does not count.
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  grounded = eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                      playerHeight + kGroundProbeSlack, groundLayer,
                                      eng::QueryTriggerInteraction::Ignore) &&
             eng::Vec3::Angle(hit.normal, eng::Vec3::up) <= kMaxGroundAngle;
  return grounded;
}

void Climb::CalcModelRotation() {
  // With no wall direction there is nothing to look along, so the last rotation is kept.
  if (customGravity.SqrMagnitude() == 0) return;
  modelRotation = eng::Quat::LookRotation(customGravity, transform().up());
}

void Climb::RotateModel(eng::Transform& m) {
  m.SetRotation(eng::Quat::Lerp(m.rotation(), modelRotation, eng::Time::deltaTime(world()) * 10));
}

void Climb::Animate() {
  const eng::Rigidbody* body = rb.Get();
  const eng::Vec3 velocity = body ? body->velocity() : eng::Vec3{};
  const eng::Vec3 inward = Flat(customGravity);
  eng::Vec3 along = Flat(SafeNormalized(velocity));
  // Removing the part into the wall leaves the sideways share of the motion. With inward (0,0,1),
  // the cross product below is (-1,0,0), so motion towards +x gives a negative dot and picks
  // (0,-1).
  along -= eng::Vec3::Project(along, inward);
  eng::Vec2 target{1, 0};
  if (along.Magnitude() > 0.5f) {
    const bool opposite = eng::Vec3::Dot(along, eng::Vec3::Cross(inward, eng::Vec3::up)) < 0;
    target = opposite ? eng::Vec2{0, -1} : eng::Vec2{0, 1};
  }
  const InputManager* input = InputManager::instance(world());
  const bool noInput = !input || input->move.SqrMagnitude() < 1e-10f;
  if (noInput || velocity.Magnitude() <= 1) target = {0, 0};
  // Closes part of the gap each frame: 0.4 of it at a delta of 0.02, all of it from 0.05 up, where
  // the clamp prevents overshoot.
  mixerParam += (target - mixerParam) * Clamp01(eng::Time::deltaTime(world()) * 20);
  climbAnimationState.SetParameter(mixerParam);
}

}  // namespace game

SF_REGISTER(game::Climb, "Game.Climb", SF_BASES(game::PlayerStateBase));
