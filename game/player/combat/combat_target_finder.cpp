/*
 * Holds on to one enemy between calls and searches again when that enemy no longer qualifies.
 * GetTarget tests the stored enemy through Keeps, and Search gathers hostile enemies around this
 * object and passes them to GetNearestEnemy. Range and layer come from the combat manager, so
 * without one no search takes place.
 */
#include "game/player/combat/combat_target_finder.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy_base.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/damage/damageble.h"

namespace game {

float CombatTargetFinder::Range() const {
  const CombatManager* hub = combatManager.Get();
  return hub ? hub->normalAttackRange : 0.0f;
}

bool CombatTargetFinder::Keeps(const EnemyBase& kept) const {
  const float distance = eng::Vec3::Distance(kept.transform().position(), transform().position());
  return distance <= Range() && kept.gameObject().activeInHierarchy();
}

EnemyBase* CombatTargetFinder::GetTarget() {
  EnemyBase* kept = target.Get();
  if (kept && !Keeps(*kept)) kept = nullptr;
  if (!kept) {
    target = Search();
    return target.Get();
  }
  // Search does not look at canBeTarget, so a caller that needs a targetable enemy tests it again,
  // as NormalAttack does on entry.
  if (!kept->canBeTarget) {
    // The fresh search may hand back the same enemy when it is still the nearest.
    target = Search();
    return target.Get();
  }
  return kept;
}

EnemyBase* CombatTargetFinder::Search() {
  CombatManager* hub = combatManager.Get();
  if (!hub) return nullptr;
  const Damageble* self = hub->GetComponent<Damageble>();
  const int faction = self ? self->groupID : 0;
  eng::Physics::OverlapSphere(world(), transform().position(), hub->normalAttackRange, overlaps_,
                              hub->enemyLayer);
  found_.clear();
  for (eng::Collider* collider : overlaps_) {
    // An enemy with several colliders is listed several times, which does not change which one is
    // nearest.
    EnemyBase* enemy = collider->gameObject().GetComponent<EnemyBase>();
    if (enemy && enemy->groupID != faction) found_.push_back(enemy);
  }
  if (found_.empty()) return nullptr;
  return GetNearestEnemy(found_);
}

EnemyBase* CombatTargetFinder::GetNearestEnemy(std::span<EnemyBase* const> enemies) const {
  if (enemies.empty()) {
    eng::Log::Warning("Transform list is empty or null.");
    return nullptr;
  }
  const eng::Vec3 from = transform().position();
  // Entries are used without a null test, so the list must hold none; Search adds an enemy after
  // checking it.
  EnemyBase* best = enemies[0];
  float bestDistance = eng::Vec3::Distance(best->transform().position(), from);
  for (std::size_t i = 1; i < enemies.size(); ++i) {
    const float d = eng::Vec3::Distance(enemies[i]->transform().position(), from);
    if (d < bestDistance) {
      best = enemies[i];
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace game

SF_REGISTER(game::CombatTargetFinder, "Game.CombatTargetFinder", SF_BASES(eng::Component));
