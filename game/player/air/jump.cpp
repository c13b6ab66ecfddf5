/*
 * Launches the hero and hands over to the fall once the rise is over. EnterState takes off,
 * applies the impulse and picks a clip; UpdateState then watches the vertical speed and the
 * buttons, which GetInput has filled.
 */
#include "game/player/air/jump.h"

#include "engine/core/time.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/leap_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Jump::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  air::TakeOff(*this);
  air::LeapImpulse(*this, jumpForce, jumpForwardForce, air::Flat);
  air::PlayTestedOrRandom(*this, jumpAnimations, testIndex);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayJumpFromSwingSound(0.3f);
}

void Jump::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void Jump::UpdateState() {
  AirState::UpdateState();
  // Stops counting at or just below 0, so a value of 0 or less means the timeout is over.
  if (climbTimeout > 0) climbTimeout -= eng::Time::deltaTime(world());
  StateMachineController* machine = fsm.Get();
  const eng::Rigidbody* body = rb.Get();
  if (!machine || !body) return;
  // Negative vertical speed means the top has been passed; at exactly 0 the jump still goes on.
  if (body->velocity().y < 0) machine->ChangeState(statesRef ? statesRef->fall.Get() : nullptr);
  if (air::LateSpecial(*this, buttons.special)) return;
  // The gadget has to wait out kGateDelay, so a glide press right at take-off does not open it.
  if (buttons.glide && elapsedTime > air::kGateDelay && air::GadgetTest(*this)) return;
  air::AttackTest(*this, buttons.attack);
}

void Jump::ExitState() {
  AirState::ExitState();
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
}

}  // namespace game

SF_REGISTER(game::Jump, "Game.Jump", SF_BASES(game::AirState));
