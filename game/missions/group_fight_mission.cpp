/*
 * Rates a group fight by its time and scales its difficulty with the scheduler's loop: loop 2
 * gives 2 * 13 = 26.
 */
#include "game/missions/group_fight_mission.h"

#include "game/missions/mission_manager.h"

namespace game {

int GroupFightMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

int GroupFightMission::Difficulty() const {
  const MissionManager* scheduler = manager.Get();
  return scheduler ? scheduler->loop * kDifficultyPerPass : 0;
}

}  // namespace game

SF_REGISTER(game::GroupFightMission, "Game.GroupFightMission", SF_BASES(game::Mission));
