#include "game/hud/player_combat.h"

#include "game/foundation/scene/scene_references.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

CombatManager* LivePlayerCombat() {
  SceneReferences* refs = SceneReferences::instance();
  PlayerSpawner* spawner = refs ? SceneReferences::As<PlayerSpawner>(refs->playerSpawner) : nullptr;
  PlayerManager* player = spawner ? spawner->player.Get() : nullptr;
  return player ? player->GetComponent<CombatManager>() : nullptr;
}

}  // namespace game
