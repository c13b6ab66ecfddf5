/*
 * Answers the tutorials' questions about the live hero and the pause flag, looking everything up
 * anew on each call and keeping nothing. State questions go from the hero through his state
 * machine to the current state and test its class, so a missing link gives null and the cast then
 * answers false.
 */
#include "game/ui/tutorials/player_state_checks.h"

#include "game/foundation/scene/time_manager.h"
#include "game/player/ground/ground_state.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/reactions/dead.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

namespace {

PlayerStateBase* CurrentState(const eng::World& world) {
  PlayerManager* player = ScenePlayer(world);
  StateMachineController* fsm = player ? player->fsm.Get() : nullptr;
  return fsm ? fsm->GetCurrentState() : nullptr;
}

}  // namespace

bool PlayerIsDead(const eng::World& world) {
  return dynamic_cast<Dead*>(CurrentState(world)) != nullptr;
}

bool PlayerIsGrounded(const eng::World& world) {
  return dynamic_cast<GroundState*>(CurrentState(world)) != nullptr;
}

bool PlayerIsTargeted(const eng::World& world) {
  const PlayerManager* player = ScenePlayer(world);
  if (!player) return false;
  for (const auto& enemy : player->targetingEnemies) {
    // A reference that yields null does not count, so a list holding only such references answers
    // false.
    if (enemy.Get()) return true;
  }
  return false;
}

bool GamePaused(const eng::World& world) {
  const TimeManager* time = TimeManager::instance(world);
  return time && time->pause;
}

void SetGamePaused(const eng::World& world, bool paused) {
  if (TimeManager* time = TimeManager::instance(world)) time->pause = paused;
}

}  // namespace game
