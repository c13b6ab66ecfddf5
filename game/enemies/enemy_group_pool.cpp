/*
 * Publishes the scene's pool as the current instance and picks a pooled group by mob kind.
 */
#include "game/enemies/enemy_group_pool.h"

#include "engine/data/enum_registry.h"
#include "game/enemies/enemies_group.h"

namespace game {

void EnemyGroupPool::Awake() { eng::InstanceSlotOf<EnemyGroupPool>(world()).TakeLatest(*this); }

void EnemyGroupPool::OnDestroy() { eng::ReleaseInstance(world(), *this); }

EnemiesGroup* EnemyGroupPool::GetEasyGroup(GroupType type) const {
  switch (type) {
    case GroupType::BikerMob:
      return groupBiker.Get();
    case GroupType::ZavozMob:
      return groupZavoz.Get();
    case GroupType::Prisoner:
      return groupPrisoner.Get();
    case GroupType::RevaVozMob:
      // Leaves the switch for the shared return below, where a number outside the enum, such as 7,
      // also ends up.
      break;
  }
  return groupRevaVoz.Get();
}

}  // namespace game

SF_REGISTER_ENUM(game::GroupType, "Game.GroupType", RevaVozMob, BikerMob, ZavozMob, Prisoner);
SF_REGISTER(game::EnemyGroupPool, "Game.EnemyGroupPool", SF_BASES(eng::Component));
