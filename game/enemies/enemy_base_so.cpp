/*
 * Copies an enemy's spawn data onto the character its template made, once that character proves to
 * be an EnemyBase.
 */
#include "game/enemies/enemy_base_so.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/enemies/enemy_base.h"

namespace game {

bool EnemyBaseSO::Fill(Damageble& character) {
  auto* enemy = dynamic_cast<EnemyBase*>(&character);
  if (!enemy) {
    eng::Log::Error("EnemyBaseSO " + name() + ": template " + objectPrefab.name() +
                    " makes no EnemyBase");
    return false;
  }
  // Reached only after the type check, so a refused character has had nothing written to it.
  DamagebleSO::Fill(character);
  enemy->targetDetectionLayer = targetDetectionLayer;
  enemy->enemyTag = enemyTag;
  return true;
}

}  // namespace game

SF_REGISTER(game::EnemyBaseSO, "Game.EnemyBaseSO", SF_BASES(game::DamagebleSO));
