#pragma once
// What the world's enemy groups have done so far: fights begun and won, enemies sent in and
// beaten. The run report reads it; the groups keep it.
#include "engine/core/world.h"

namespace game {

struct GroupTally {
  GroupTally() = default;
  explicit GroupTally(eng::World&) {}
  int groupsStarted = 0;
  int groupsEliminated = 0;  // finished with every enemy beaten
  int enemiesSpawned = 0;
  int enemiesDefeated = 0;
};

}  // namespace game
