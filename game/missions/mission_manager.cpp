#include "game/missions/mission_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace game {

Mission* MissionManager::GetNextMission() const {
  const int index = eng::Prefs::GetInt(kMissionIndexKey, 0);
  if (index < 0 || static_cast<std::size_t>(index) >= mainMissions.size()) {
    eng::Log::Error("MissionManager: stored MissionIndex " + std::to_string(index) +
                    " is outside the " + std::to_string(mainMissions.size()) + " main missions");
    return nullptr;
  }
  return mainMissions[static_cast<std::size_t>(index)].Get();
}

}  // namespace game

SF_REGISTER(game::MissionManager, "Game.MissionManager", SF_BASES(eng::Component));
