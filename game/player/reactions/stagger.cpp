/*
 * Holds the hero in place for one flinch clip, drawn at random, then hands over to the combat
 * idle. EnterState hooks ClipEnd to the clip, and both ClipEnd and ExitState unhook it, so a state
 * left early gets no late call.
 */
#include "game/player/reactions/stagger.h"

#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Stagger::EnterState(StateMachineController& stateMachine) {
  (void)stateMachine;
  elapsedTime = 0;
  // Speed is cleared before the push, so a medium hit moves the hero by its impulse alone.
  reaction::SetVelocity(*this, {});
  if (hitInfo && hitInfo->knockBackType == KnockBackType::Medium) {
    reaction::PushAway(*this, hitInfo.get(), kMediumPush);
  }
  if (ICombatHub* hub = reaction::Hub(*this)) hub->ResetCombo();
  const eng::ClipTransition* clip = reaction::Draw(*this, staggerAnimations);
  playedState_ = clip ? reaction::PlayFromStart(*this, *clip) : eng::AnimState{};
  reaction::AtClipEnd(playedState_, [this] { ClipEnd(); });
}

void Stagger::ClipEnd() {
  playedState_.ClearEndCallback();
  if (reaction::IsCurrent(*this)) reaction::Change(*this, reaction::CombatIdle(*this));
}

void Stagger::ExitState() {
  PlayerStateBase::ExitState();
  playedState_.ClearEndCallback();
}

}  // namespace game

SF_REGISTER(game::Stagger, "Game.Stagger", SF_BASES(game::HitReactionState));
