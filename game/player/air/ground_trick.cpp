/*
 * Plays one random trick clip on the ground and leaves for walking when it ends or the stick
 * moves. EnterState starts the clip with its end callback, and UpdateState checks the buttons in a
 * fixed order so that one branch runs per frame.
 */
#include "game/player/air/ground_trick.h"

#include "game/player/air/air_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void GroundTrick::RootMotion(bool on) {
  const PlayerData* data = fsm ? fsm->playerData.Get() : nullptr;
  if (PlayerModel* shown = data ? data->selectedModel.Get() : nullptr) shown->EnableRootMotion(on);
}

void GroundTrick::EnterState(StateMachineController& stateMachine) {
  GroundState::EnterState(stateMachine);
  // Follows the rootMotion flag here, while ExitState turns it off regardless, so the setting does
  // not leak into the next state.
  RootMotion(rootMotion);
  eng::AnimState clip = air::PlayRandom(*this, trickAnims.items);
  if (clip) {
    clip.SetEndCallback([this] {
      // The clip can end after another exit was taken; the check keeps that late callback from
      // forcing a walk.
      if (IsCurrent()) ChangeTo(statesRef ? statesRef->walk.Get() : nullptr);
    });
  }
}

void GroundTrick::ExitState() {
  GroundState::ExitState();
  RootMotion(false);
}

void GroundTrick::UpdateState() {
  GroundState::UpdateState();
  const StatesRef* states = statesRef.Get();
  if (!states) return;
  // The Try calls further down act inside their condition, which is why that branch is empty: a
  // success only has to block the stick check after it.
  if (jump) {
    ChangeTo(states->jump.Get());
  } else if (swing) {
    CornerOrJump();
  } else if (!grounded) {
    ChangeTo(states->fall.Get());
  } else if (TryAttack(attack) || TryThrowSpin(throwSpin) || TrySpecial(special) ||
             TryDodge(dodge)) {
  } else if (verticalInput != 0 || horizontalInput != 0) {
    ChangeTo(states->walk.Get());
  }
}

void GroundTrick::CornerOrJump() {
  const StatesRef* states = statesRef.Get();
  // Needs both a gap ahead and height: at an edge at 95 the hero leaps off the corner, at 60 the
  // swing button gives a plain jump.
  if (!GroundAhead(kCornerProbeAhead) && transform().position().y > kCornerHeight) {
    if (eng::Rigidbody* body = rb.Get()) {
      body->AddForce(FlatCameraForward() * kCornerImpulse, eng::ForceMode::Impulse);
    }
    ChangeTo(states->cornerJump.Get());
    return;
  }
  ChangeTo(states->jump.Get());
}

}  // namespace game

SF_REGISTER(game::GroundTrick, "Game.GroundTrick", SF_BASES(game::GroundState));
