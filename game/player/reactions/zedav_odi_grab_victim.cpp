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
  reaction::SetInputDisabled(true);
  playedState_ = reaction::PlayFromStart(*this, grabVictimAnimation);
  SetRootMotion(true);
  hold_.Begin(*this, kReach, kPullSeconds, kPullSeconds);
  if (playedState_) {
    playedState_.SetEndCallback([this] { ClipEnd(); });
  } else {
    ClipEnd();
  }
}

void ZedavOdiGrabVictim::ClipEnd() {
  playedState_.ClearEndCallback();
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
  playedState_.ClearEndCallback();
  hold_.End();
  reaction::SetInputDisabled(false);
  SetRootMotion(false);
}

}  // namespace game

SF_REGISTER(game::ZedavOdiGrabVictim, "Game.ZedavOdiGrabVictim", SF_BASES(game::GrabVictimState));
