/*
 * Runs the plain fall and picks what follows it. EnterState records the start height and clears
 * the timer, then each update runs the base step and Rules, which returns at the first exit that
 * succeeds. The order there sets the priority: touchdown first, air zip last.
 */
#include "game/player/air/fall.h"

#include "engine/core/time.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/drop_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Fall::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  initialHeight = air::BeginDrop(*this, fallAnimations.items);
  fallTimer = 0;
}

void Fall::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void Fall::UpdateState() {
  // The base step may already have zipped; the rules below still have their say this frame.
  AirState::UpdateState();
  Rules();
}

void Fall::Rules() {
  StateMachineController* machine = fsm.Get();
  if (!machine || !statesRef) return;
  if (air::TouchDown(*this, initialHeight)) return;
  if (buttons.special && air::SpecialTest(*this) != air::Gate::Pass) return;
  // With a hub present, an attack press ends the rules here whatever AttackTest does, so swing and
  // dive wait for another frame.
  if (buttons.attack && air::Hub(*this)) {
    air::AttackTest(*this, buttons.attack);
    return;
  }
  if (buttons.swing && air::SwingRequest(*this, swingMaxHeight, statesRef->swingFromGround.Get(),
                                         statesRef->swing.Get())) {
    return;
  }
  // Counts just the frames that get this far. With frames of 0.25 s it reaches 0.75 after three
  // and dives on the fourth, at 1.0.
  fallTimer += eng::Time::deltaTime(world());
  if (fallTimer > kDiveAfter) {
    machine->ChangeState(statesRef->forwardDive.Get());
    return;
  }
  if (buttons.glide && elapsedTime > air::kGateDelay && air::GadgetTest(*this)) return;
  if (buttons.dodge) machine->ChangeState(statesRef->airZipFall.Get());
}

void Fall::ExitState() {
  AirState::ExitState();
  air::EndDrop(*this);
}

}  // namespace game

SF_REGISTER(game::Fall, "Game.Fall", SF_BASES(game::AirState));
