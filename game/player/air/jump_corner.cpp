#include "game/player/air/jump_corner.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void JumpCorner::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  if (eng::Rigidbody* body = rb.Get()) {
    body->SetDrag(0);
    const eng::Vec3 v = body->velocity();
    body->SetVelocity({v.x, 0, v.z});
  }
  AddJumpForce();
  fallStates.clear();
  if (const StatesRef* states = statesRef.Get()) {
    fallStates.push_back(states->trickDiveChill);
    fallStates.push_back(states->trickDivePhone);
    fallStates.push_back(states->trickDiveThink);
  }
  const eng::ClipTransition* tested = jumpAnimations.At(testIndex);
  const bool trickDive = tested != nullptr;
  testIndex = -1;
  eng::AnimState clip =
      tested ? air::Play(*this, *tested) : air::PlayRandom(*this, jumpAnimations.items);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayJumpFromSwingSound(0.6f);
  if (clip) {
    clip.SetEndCallback([this, trickDive] { EndIn(trickDive); });
  } else {
    // Nothing plays (a clip the table lacks): without its end the leap would never hand over.
    EndIn(trickDive);
  }
}

void JumpCorner::EndIn(bool trickDive) {
  StateMachineController* machine = fsm.Get();
  if (!machine || !air::IsCurrent(*this) || !statesRef) return;
  if (trickDive && !fallStates.empty()) {
    const int i = air::RandomIndex(*this, static_cast<int>(fallStates.size()));
    machine->ChangeState(fallStates[static_cast<std::size_t>(i)].Get());
  } else {
    machine->ChangeState(statesRef->backwardDive.Get());
  }
}

void JumpCorner::AddJumpForce() {
  eng::Rigidbody* body = rb.Get();
  if (!body) return;
  body->AddForce(transform().up() * jumpForce, eng::ForceMode::Impulse);
  if (const eng::Transform* view = orientation.Get()) {
    body->AddForce(air::FlatUnit(view->forward()) * jumpForwardForce, eng::ForceMode::Impulse);
  }
}

void JumpCorner::GetInput() {
  AirState::GetInput();
  const InputManager* input = InputManager::instance();
  if (!input) return;
  special = input->special;
  attack = input->attack;
}

void JumpCorner::UpdateState() {
  AirState::UpdateState();
  if (!air::IsCurrent(*this)) return;
  if (special && elapsedTime > air::kGateDelay && !grounded) {
    air::SpecialTest(*this);
    return;
  }
  air::AttackTest(*this, attack);
}

void JumpCorner::ExitState() {
  AirState::ExitState();
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
}

}  // namespace game

SF_REGISTER(game::JumpCorner, "Game.JumpCorner", SF_BASES(game::AirState));
