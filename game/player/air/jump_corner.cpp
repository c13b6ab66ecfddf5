/*
 * Runs a leap that lasts as long as its clip. Entry cancels the vertical speed, adds the impulses
 * and starts the clip, and the clip's end callback chooses the dive. Whether a trick dive follows
 * is settled at entry and carried in the callback, because testIndex has been cleared by then.
 */
#include "game/player/air/jump_corner.h"

#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/leap_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void JumpCorner::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  air::TakeOff(*this);
  air::LeapImpulse(*this, jumpForce, jumpForwardForce, air::FlatUnit);
  fallStates.clear();
  if (const StatesRef* states = statesRef.Get()) {
    fallStates.push_back(states->trickDiveChill);
    fallStates.push_back(states->trickDivePhone);
    fallStates.push_back(states->trickDiveThink);
  }
  // Taken and cleared at once, so the choice serves a single entry: 1 with two clips plays clip 1
  // and leads to a trick dive, while the next entry sees -1 and leads to the backward dive.
  const int index = testIndex;
  testIndex = -1;
  const bool trickDive = jumpAnimations.At(index) != nullptr;
  eng::AnimState clip = air::PlayTestedOrRandom(*this, jumpAnimations, index);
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
  // If another state has taken over before the clip's end is reported, this keeps the late
  // callback from pulling the hero out of it.
  if (!machine || !air::IsCurrent(*this) || !statesRef) return;
  if (trickDive && !fallStates.empty()) {
    const int i = air::RandomIndex(*this, static_cast<int>(fallStates.size()));
    machine->ChangeState(fallStates[static_cast<std::size_t>(i)].Get());
  } else {
    machine->ChangeState(statesRef->backwardDive.Get());
  }
}

void JumpCorner::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void JumpCorner::UpdateState() {
  AirState::UpdateState();
  // The base update may itself have changed state, and the buttons must not act for a state
  // already left.
  if (!air::IsCurrent(*this)) return;
  if (air::LateSpecial(*this, buttons.special)) return;
  air::AttackTest(*this, buttons.attack);
}

void JumpCorner::ExitState() {
  AirState::ExitState();
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(false);
}

}  // namespace game

SF_REGISTER(game::JumpCorner, "Game.JumpCorner", SF_BASES(game::AirState));
