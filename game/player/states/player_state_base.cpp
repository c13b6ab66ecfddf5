#include "game/player/states/player_state_base.h"

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void PlayerStateBase::Awake() {
  StateMachineController* controller = GetComponentInParent<StateMachineController>(true);
  if (!controller) return;
  fsm = controller;
  animPlayer = controller->animPlayer;
  model = controller->modelTransform;
  statesRef = controller->stateRef;
  rb = controller->GetRigidbody();
}

void PlayerStateBase::EnterState(StateMachineController& stateMachine) {
  (void)stateMachine;
  elapsedTime = 0;
}

void PlayerStateBase::UpdateState() { elapsedTime += eng::Time::deltaTime(world()); }

// Delayed calls a state starts belong to its stay: left running they would act on a state that
// is no longer current.
void PlayerStateBase::ExitState() { CancelInvoke(); }

}  // namespace game

SF_REGISTER(game::PlayerStateBase, "Game.PlayerStateBase", SF_BASES(eng::Component));
