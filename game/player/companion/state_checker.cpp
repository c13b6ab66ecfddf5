/*
 * Compares the current state of the StateMachineController on the same object with the editor's
 * attack list, by object identity, so a missing controller or no current state counts as not
 * attacking.
 */
#include "game/player/companion/state_checker.h"

#include "game/player/states/state_machine_controller.h"

namespace game {

bool IsListed(const std::vector<eng::Ref<PlayerStateBase>>& states, const PlayerStateBase* state) {
  if (!state) return false;
  for (const eng::Ref<PlayerStateBase>& listed : states) {
    if (listed.Get() == state) return true;
  }
  return false;
}

bool StateChecker::IsAttacking() const {
  const StateMachineController* fsm = GetComponent<StateMachineController>();
  return fsm && IsListed(attackStates, fsm->GetCurrentState());
}

}  // namespace game

SF_REGISTER(game::StateChecker, "Game.StateChecker", SF_BASES(eng::Component));
