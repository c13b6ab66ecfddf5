/*
 * Launches the hero from a zip point and widens the view until the state is left. Entry adds the
 * impulses, starts a clip, overrides the camera and raises the notice; the update watches for the
 * sink into the forward dive. Exit must undo the camera override, which otherwise stays on.
 */
#include "game/player/air/zip_point_jump.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/achievement_notices.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/leap_rules.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void ZipPointJump::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  air::TakeOff(*this);
  // Flat does not restore unit length, so a steep camera weakens the forward push: pitched 60
  // degrees, it gives about half.
  air::LeapImpulse(*this, jumpForce, jumpForwardForce, air::Flat);
  air::PlayTestedOrRandom(*this, jumpAnimations, testIndex);
  if (CameraController* camera = air::Camera(*this)) {
    camera->SetCustomFOV(kJumpFov);
    camera->SetCameraDefault(2);
  }
  air::HapticTick(world());
  air::RaisePointJump(world());
}

void ZipPointJump::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void ZipPointJump::UpdateState() {
  AirState::UpdateState();
  StateMachineController* machine = fsm.Get();
  const eng::Rigidbody* body = rb.Get();
  if (!machine || !body) return;
  if (body->velocity().y < 0) {
    machine->ChangeState(statesRef ? statesRef->forwardDive.Get() : nullptr);
  }
  if (air::LateSpecial(*this, buttons.special)) return;
  air::AttackTest(*this, buttons.attack);
}

void ZipPointJump::ExitState() {
  AirState::ExitState();
  if (CameraController* camera = air::Camera(*this)) {
    // Zero is no real field of view here: it ends the override, and the camera eases back to its
    // usual one.
    camera->SetCustomFOV(0);
    camera->SetCameraDefault(0);
  }
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
}

}  // namespace game

SF_REGISTER(game::ZipPointJump, "Game.ZipPointJump", SF_BASES(game::AirState));
