/*
 * Runs a trick dive that the player cannot steer, from its clip and wind layer to its exits.
 * EnterState changes drag, camera, sound, animation and the speed cap; ExitState undoes the wind,
 * camera and cap again, so the two must be changed together. In between, UpdateState runs the base
 * step, pays experience and then lets Rules choose at most one exit, using the buttons from
 * GetInput and the result of GroundCheck.
 */
#include "game/player/air/dive_trick_reverse.h"

#include "engine/anim/anim_layer.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/dive.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void DiveTrickReverse::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  if (eng::Rigidbody* body = rb.Get()) body->SetDrag(0);
  air::PlayRandom(*this, fallAnimations.items);
  if (eng::AnimationPlayer* player = animPlayer.Get(); player && windVelocity.HasClip()) {
    eng::AnimLayer& wind = player->Layer(kWindLayer);
    wind.Play(windVelocity);
    wind.SetAdditive(true);
    wind.SetWeight(kWindWeight);
  }
  if (CameraController* camera = air::Camera(*this)) camera->SetCameraDefault(1);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(true);
  // Saved before the raise, since the raised value replaces it in the next lines and ExitState
  // needs the old one.
  defaultMaxVelocity = maxOffGroundVelocity;
  if (const eng::Rigidbody* body = rb.Get()) {
    maxOffGroundVelocity = air::RaisedCap(defaultMaxVelocity, body->velocity(), kMaxRaisedCap);
  }
}

void DiveTrickReverse::GetInput() {
  AirState::GetInput();
  // Zeroed after the base has read the stick, so no steering input is left for the movement code.
  horizontalInput = 0;
  verticalInput = 0;
  buttons.Read(world());
}

bool DiveTrickReverse::GroundCheck() {
  const eng::Vec3 origin = transform().position() + eng::Vec3::up * playerHeight;
  eng::RaycastHit hit;
  // The cast starts playerHeight above the position and runs playerHeight + 2 down, so its centre
  // ends 2 units below the position whatever the height is: with a height of 2 it travels 4.
  grounded = eng::Physics::SphereCast(world(), origin, kGroundProbeRadius, eng::Vec3::down, hit,
                                      playerHeight + 2, groundLayer);
  groundNormal = grounded ? hit.normal : eng::Vec3::up;
  return grounded;
}

void DiveTrickReverse::UpdateState() {
  AirState::UpdateState();
  air::TrickReward(world(), expRewardTimer, eng::Time::deltaTime(world()));
  Rules();
}

void DiveTrickReverse::Rules() {
  StateMachineController* machine = fsm.Get();
  const StatesRef* states = statesRef.Get();
  if (!machine || !states) return;
  if (buttons.glide && air::GadgetTest(*this)) return;
  // No drop height is measured here, unlike in air::TouchDown, so a short drop ends in the same
  // landing as a long one.
  if (grounded) {
    machine->ChangeState(states->landFallDam.Get());
    return;
  }
  if (buttons.special && air::SpecialTest(*this) != air::Gate::Pass) return;
  if (buttons.swing &&
      air::SwingRequest(*this, swingMaxHeight, swingStateLowGround.Get(), swingState.Get())) {
    return;
  }
  if (buttons.dodge) machine->ChangeState(states->airZipDiveReverse.Get());
}

void DiveTrickReverse::ExitState() {
  AirState::ExitState();
  // The wind sits on its own layer, apart from the fall clip, so it is stopped by hand here.
  if (eng::AnimationPlayer* player = animPlayer.Get()) player->Layer(kWindLayer).Stop();
  if (CameraController* camera = air::Camera(*this)) camera->SetCameraDefault(0);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
  maxOffGroundVelocity = defaultMaxVelocity;
}

}  // namespace game

SF_REGISTER(game::DiveTrickReverse, "Game.DiveTrickReverse", SF_BASES(game::AirState));
