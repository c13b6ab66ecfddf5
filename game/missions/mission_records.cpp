/*
 * Names the mission categories, registers them as an enum, and rates a mission by its time.
 */
#include "game/missions/mission_records.h"

#include "engine/data/enum_registry.h"

namespace game {

const char* CategoryName(MissionCategory category) {
  switch (category) {
    case MissionCategory::Main:
      return "Main";
    case MissionCategory::Emergency:
      return "Emergency";
    case MissionCategory::Challenge:
      return "Challenge";
  }
  return "Main";
}

int MissionCondition::TimeStars(float elapsedSeconds, bool failed) const {
  if (failed) return 0;
  int stars = 0;
  for (const int value : {value_1, value_2, value_3}) {
    // Each limit beaten earns a star, in whatever order they stand. With limits 60, 45 and 30, 40
    // seconds gives two stars and exactly 45 gives one.
    if (elapsedSeconds < static_cast<float>(value)) ++stars;
  }
  return stars;
}

}  // namespace game

SF_REGISTER_ENUM(game::MissionCategory, "Game.MissionCategory", Main, Emergency, Challenge);
