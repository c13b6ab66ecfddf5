/*
 * Stops the hero, throws him up and away from the wall, and hands over to the fall once his
 * vertical speed turns negative. The wall direction has to be set before entry, which turns it
 * into the outward impulse.
 */
#include "game/player/air/wall_jump.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void WallJump::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetDrag(0);
    // Sideways motion is cleared as well, so the two impulses alone shape the jump.
    body->SetVelocity({});
    body->AddForce(transform().up() * jumpForce, eng::ForceMode::Impulse);
    // Negated because the vector points into the wall: (0, 0, 1) with a force of 5 pushes by (0,
    // 0, -5).
    body->AddForce(-customGravity * jumpOutwardForce, eng::ForceMode::Impulse);
  }
  air::Play(*this, jumpAnimation);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayJumpFromSwingSound(0.3f);
}

void WallJump::GetInput() {
  AirState::GetInput();
  const InputManager* input = InputManager::instance(world());
  attack = input && input->attack;
}

void WallJump::UpdateState() {
  AirState::UpdateState();
  StateMachineController* machine = fsm.Get();
  const eng::Rigidbody* body = rb.Get();
  if (!machine || !body) return;
  if (body->velocity().y < 0) machine->ChangeState(statesRef ? statesRef->fall.Get() : nullptr);
  if (attack) air::AttackTest(*this, attack);
}

}  // namespace game

SF_REGISTER(game::WallJump, "Game.WallJump", SF_BASES(game::AirState));
