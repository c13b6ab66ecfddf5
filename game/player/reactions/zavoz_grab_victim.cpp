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
  grab_.Begin(*this, grabVictimAnimation, {kReach, kFaceSeconds, kCarrySeconds},
              [this] { ThrowOff(); });
}

void ZavozGrabVictim::ThrowOff() {
  grab_.ClearCallback();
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
  grab_.End(world());
}

}  // namespace game

SF_REGISTER(game::ZavozGrabVictim, "Game.ZavozGrabVictim", SF_BASES(game::GrabVictimState));
