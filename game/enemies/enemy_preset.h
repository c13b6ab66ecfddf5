#pragma once
// One enemy a group creates: its spawn data, the level added to the group's difficulty, its
// faction, fixed health and damage (0 or less: the level rule decides) and, optionally, the
// place it appears at.
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/asset_codec.h"
#include "game/enemies/enemy_base_so.h"

namespace game {

struct EnemyPreset {
  EnemyBaseSO* enemyData = nullptr;
  int level = 0;
  int groupID = 0;
  int overrideHealth = 0;
  int overrideDamage = 0;
  eng::Ref<eng::Transform> spawnPosition;

  template <class V>
  void Fields(V& v) {
    v("enemyData", enemyData);
    v("level", level);
    v("groupID", groupID);
    v("overrideHealth", overrideHealth);
    v("overrideDamage", overrideDamage);
    v("spawnPosition", spawnPosition);
  }
};

}  // namespace game
