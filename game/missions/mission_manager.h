#pragma once
// The game scene's mission scheduler, reached through the scene registry. What the start of the
// game needs of it: whether missions are on, and the next main mission, the one the stored
// "MissionIndex" points at.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/missions/mission.h"

namespace game {

class MissionManager : public eng::Component {
  SF_TYPE(MissionManager)

  static constexpr const char* kMissionIndexKey = "MissionIndex";

  bool spawnMission = false;
  std::vector<eng::Ref<Mission>> mainMissions;

  template <class V>
  void Fields(V& v) {
    v("spawnMission", spawnMission);
    v("mainMissions", mainMissions);
  }

  // The main mission at the stored index, or null when that entry is empty. A stored index
  // outside the list (an old save, a shorter list) is null with an error, never a read past it.
  Mission* GetNextMission() const;
};

}  // namespace game
