/*
 * Throws the hero down, plays one drawn clip and returns him to the combat idle state when it
 * ends. An interruption goes through ExitState, which drops the end call and gets him up as well.
 */
#include "game/player/reactions/knock_down.h"

#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void KnockDown::EnterState(StateMachineController& stateMachine) {
  ThrownReaction::EnterState(stateMachine);
  if (ICombatHub* hub = stateMachine.CombatHub()) hub->ResetCombo();
  Throw();
  const eng::ClipTransition* clip = reaction::Draw(*this, knockDownAnims);
  // With no clips listed the empty state makes AtClipEnd call ClipEnd at once, so the hero is not
  // stuck waiting for an end that never comes.
  playedState_ = clip ? reaction::PlayFromStart(*this, *clip) : eng::AnimState{};
  reaction::AtClipEnd(playedState_, [this] { ClipEnd(); });
}

void KnockDown::ClipEnd() {
  playedState_.ClearEndCallback();
  if (reaction::IsCurrent(*this)) reaction::Change(*this, reaction::CombatIdle(*this));
}

void KnockDown::ExitState() {
  ThrownReaction::ExitState();
  playedState_.ClearEndCallback();
  GetUp();
}

}  // namespace game

SF_REGISTER(game::KnockDown, "Game.KnockDown", SF_BASES(game::ThrownReaction));
