/*
 * Pays for the gadget through the base entry, then changes to the glide state from inside its own
 * EnterState.
 */
#include "game/player/gadgets/glide_switcher.h"

#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

void GlideSwitcher::EnterState(StateMachineController& stateMachine) {
  GadgetStateBase::EnterState(stateMachine);
  const StatesRef* states = stateMachine.stateRef.Get();
  // Stays last, since another state may be current once this returns.
  stateMachine.ChangeState(states ? states->glide.Get() : nullptr);
}

}  // namespace game

SF_REGISTER(game::GlideSwitcher, "Game.GlideSwitcher", SF_BASES(game::GadgetStateBase));
