#include "game/ui/tutorials/player_state_checks.h"

#include "game/player/ground/ground_state.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/reactions/dead.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

PlayerStateBase* CurrentState() {
  PlayerManager* player = ScenePlayer();
  StateMachineController* fsm = player ? player->fsm.Get() : nullptr;
  return fsm ? fsm->GetCurrentState() : nullptr;
}

}  // namespace

bool PlayerIsDead() { return dynamic_cast<Dead*>(CurrentState()) != nullptr; }

bool PlayerIsGrounded() { return dynamic_cast<GroundState*>(CurrentState()) != nullptr; }

bool PlayerIsTargeted() {
  const PlayerManager* player = ScenePlayer();
  if (!player) return false;
  for (const auto& enemy : player->targetingEnemies) {
    if (enemy.Get()) return true;
  }
  return false;
}

}  // namespace game
