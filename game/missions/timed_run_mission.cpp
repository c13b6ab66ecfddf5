/*
 * Keeps the clock, the delayed success and the star count that the timed runs share.
 */
#include "game/missions/timed_run_mission.h"

#include "engine/core/time.h"

namespace game {

void TimedRunMission::RunClock() {
  elapsedTime += eng::Time::deltaTime(world());
  ShowClock(limitTime - elapsedTime);
  // Strict, so an elapsedTime equal to limitTime is still in time.
  if (limitTime < elapsedTime) FinishMission(false, true);
}

eng::Routine TimedRunMission::FinishAfter(float seconds) {
  co_await eng::Seconds{seconds};
  if (!finished_) FinishMission(true, true);
}

int TimedRunMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

}  // namespace game

SF_REGISTER(game::TimedRunMission, "Game.TimedRunMission", SF_BASES(game::Mission));
