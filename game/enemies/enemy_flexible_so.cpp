/*
 * Fills an armed enemy by checking its type, letting the base data fill it, then adding the
 * weapon.
 */
#include "game/enemies/enemy_flexible_so.h"

#include "engine/core/log.h"
#include "game/enemies/armed/enemy_flexible.h"

namespace game {

bool EnemyFlexibleSO::Fill(Damageble& character) {
  auto* armed = dynamic_cast<EnemyFlexible*>(&character);
  if (!armed) {
    eng::Log::Error("EnemyFlexibleSO " + name() + ": template " + objectPrefab.name() +
                    " makes no EnemyFlexible");
    return false;
  }
  // The base may refuse the character too; the weapon is then left unset and the failure passed
  // on.
  if (!EnemyBaseSO::Fill(character)) return false;
  armed->weaponType = weaponType;
  return true;
}

}  // namespace game

SF_REGISTER(game::EnemyFlexibleSO, "Game.EnemyFlexibleSO", SF_BASES(game::EnemyBaseSO));
