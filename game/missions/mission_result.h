#pragma once
// What a mission's end hands to the UI: the mission, whether to ask for a rating, whether an
// interstitial may follow, and its stars. The mission object is gone by the time the result is
// read, so the result keeps its own copy of what the result screen shows of it.
#include <string>

#include "engine/core/ref.h"
#include "game/missions/mission_records.h"

namespace game {

class Mission;
class MissionManager;

struct MissionResult {
  MissionResult(Mission& mission, bool showRateUs, bool showInter, int stars);

  eng::Ref<Mission> mission;  // empty once the mission has left the scene
  bool showRateUs = false;
  bool showInter = false;
  int stars = 0;

  // Kept from the mission as it ended.
  std::string missionName;
  MissionCondition conditions;
  MissionCategory category = MissionCategory::Main;
  eng::Ref<MissionManager> manager;
  bool success = false;
};

}  // namespace game
