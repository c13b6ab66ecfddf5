#include "game/player/reactions/zavoz_grab_victim.h"

#include "game/player/reactions/reaction_rules.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

// The hold keeps whatever speed the hero had and leaves root motion alone: the carry tween
// places the body each step anyway.
void ZavozGrabVictim::EnterState(StateMachineController& stateMachine) {
  (void)stateMachine;
  elapsedTime = 0;
  reaction::SetInputDisabled(true);
  playedState_ = reaction::PlayFromStart(*this, grabVictimAnimation);
  hold_.Begin(*this, kReach, kFaceSeconds, kCarrySeconds);
  if (playedState_) {
    playedState_.SetEndCallback([this] { ThrowOff(); });
  } else {
    ThrowOff();
  }
}

void ZavozGrabVictim::ThrowOff() {
  playedState_.ClearEndCallback();
  if (!reaction::IsCurrent(*this)) return;
  StatesRef* states = statesRef.Get();
  HitReactionState* knockDown = states ? states->knockDown.Get() : nullptr;
  if (knockDown) {
    knockDown->hitInfo =
        MakeHit(grabberTransform.Get(), reaction::Root(*this), 0, KnockBackType::None);
  }
  reaction::Change(*this, knockDown);
}

void ZavozGrabVictim::ExitState() {
  PlayerStateBase::ExitState();
  playedState_.ClearEndCallback();
  hold_.End();
  reaction::SetInputDisabled(false);
}

}  // namespace game

SF_REGISTER(game::ZavozGrabVictim, "Game.ZavozGrabVictim", SF_BASES(game::GrabVictimState));
