/*
 * Looks up the combat component on the scene's current player at each call, so nothing is cached
 * here.
 */
#include "game/hud/player_combat.h"

#include "game/player/combat/combat_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

CombatManager* LivePlayerCombat(const eng::World& world) {
  PlayerManager* player = ScenePlayer(world);
  return player ? player->GetComponent<CombatManager>() : nullptr;
}

}  // namespace game
