/*
 * Copies out of a mission, as it ends, what must stay readable after its object has gone; success
 * is the negated failed flag at that moment.
 */
#include "game/missions/mission_result.h"

#include "engine/core/game_object.h"
#include "game/missions/mission.h"
#include "game/missions/mission_manager.h"

namespace game {

MissionResult::MissionResult(Mission& mission, bool showRateUs, bool showInter, int stars)
    : mission(&mission),
      showRateUs(showRateUs),
      showInter(showInter),
      stars(stars),
      missionName(mission.gameObject().name()),
      conditions(mission.conditions),
      category(mission.category),
      manager(mission.manager),
      success(!mission.failed()) {}

}  // namespace game
