/*
 * Holds the hero for a grab whose clip moves him by root motion, then hands over to the hub's low
 * idle. EnterState stops the body, turns root motion on and starts the grab sequence, which calls
 * ClipEnd. ExitState ends the sequence and turns root motion off, however the state is left.
 */
#include "game/player/reactions/zedav_odi_grab_victim.h"

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void ZedavOdiGrabVictim::EnterState(StateMachineController& stateMachine) {
  GrabVictimState::EnterState(stateMachine);
  reaction::SetVelocity(*this, {});
  // On before the hold begins: without a clip the hand-over, and the exit that turns it off, run
  // inside Begin.
  SetRootMotion(true);
  grab_.Begin(*this, grabVictimAnimation, {kReach, kPullSeconds, kPullSeconds},
              [this] { ClipEnd(); });
}

void ZedavOdiGrabVictim::ClipEnd() {
  grab_.ClearCallback();
  // A call that comes after another state took over must not pull the hero out of it.
  if (!reaction::IsCurrent(*this)) return;
  ICombatHub* hub = reaction::Hub(*this);
  reaction::Change(*this, hub ? hub->IdleStateLow() : nullptr);
}

void ZedavOdiGrabVictim::SetRootMotion(bool on) {
  eng::AnimationPlayer* player = animPlayer.Get();
  if (eng::Animator* rig = player ? player->animator() : nullptr) rig->SetApplyRootMotion(on);
}

void ZedavOdiGrabVictim::ExitState() {
  GrabVictimState::ExitState();
  grab_.End(world());
  SetRootMotion(false);
}

}  // namespace game

SF_REGISTER(game::ZedavOdiGrabVictim, "Game.ZedavOdiGrabVictim", SF_BASES(game::GrabVictimState));
