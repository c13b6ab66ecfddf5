/*
 * Builds one analytics record for each game event and hands it to Tracker, which drops it when the
 * world has no controller. A sender fills only the fields its event has, and the controller leaves
 * the unset ones out. The start and finish of a mission share LevelStatus, so both describe the
 * mission in the same way. Nothing is kept between calls; what a sender reports comes from its
 * arguments, except that SendRate also reads the stored mission index.
 */
#include "game/liveops/tracker_manager.h"

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/rate_us_text.h"
#include "game/liveops/tracker.h"

namespace game {
namespace {

using namespace Analytics;

// Stored by the scheduler at every main mission start.
constexpr const char* kMissionIndexKey = "MissionIndex";

// A null mission counts as Other, so it is reported as a force mission rather than failing.
Feature_LEVEL_STATUS::MODE ModeOf(const ITrackedMission* mission) {
  switch (mission ? mission->TrackedSlotOf() : TrackedSlot::Other) {
    case TrackedSlot::Main:
      return Feature_LEVEL_STATUS::MODE::_main_mission;
    case TrackedSlot::Challenge:
      return Feature_LEVEL_STATUS::MODE::_side_mission;
    case TrackedSlot::Other:
      break;
  }
  return Feature_LEVEL_STATUS::MODE::_force_mission;
}

Feature_LEVEL_STATUS LevelStatus(int missionIndex, const std::string& missionType,
                                 const ITrackedMission* mission) {
  Feature_LEVEL_STATUS record;
  // -1 means there is no index: level stays unset and the event goes out without it, while 0 is
  // sent as "0".
  if (missionIndex != -1) record.level = std::to_string(missionIndex);
  record.mode = ModeOf(mission);
  record.mission_type = missionType;
  return record;
}

// Five decimals, so 12.5 becomes "12.50000". The buffer holds any finite float: the largest has 39
// digits before the point, which makes 46 characters with sign, point and decimals.
std::string DurationText(float seconds) {
  char text[64];
  std::snprintf(text, sizeof text, "%.5f", static_cast<double>(seconds));
  return text;
}

}  // namespace

void TrackerManager::SendLevelStatusStart(eng::World& world, int missionIndex,
                                          const std::string& missionType,
                                          const ITrackedMission* mission) {
  Feature_LEVEL_STATUS record = LevelStatus(missionIndex, missionType, mission);
  // Duration and result stay unset here, as they are known only at the finish.
  record.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_start;
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendLevelStatusFinish(eng::World& world, bool isDone, int missionIndex,
                                           const std::string& missionType,
                                           const ITrackedMission* mission) {
  Feature_LEVEL_STATUS record = LevelStatus(missionIndex, missionType, mission);
  record.action_name = Feature_LEVEL_STATUS::ACTION_NAME::_finish;
  // The mission must still be alive here, because its running time is read at this moment; a null
  // mission gives "0.00000".
  record.duration = DurationText(mission ? mission->TrackedDuration() : 0.0f);
  record.result = isDone ? Feature_LEVEL_STATUS::RESULT::_win : Feature_LEVEL_STATUS::RESULT::_lose;
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendLevelStatusEnd(bool, int, const std::string&, const ITrackedMission*,
                                        int) {}

void TrackerManager::SendLevelStatusSkill(const std::string&) {}

void TrackerManager::SendHeroMenuStart(eng::World& world) {
  Feature_HERO_MENU record;
  record.action_type = Feature_HERO_MENU::ACTION_TYPE::_start;
  Tracker::LogEvent(world, record);
  eng::Log::Info("Log Open Menu");
}

void TrackerManager::SendHeroMenuEnd(eng::World& world) {
  Feature_HERO_MENU record;
  record.action_type = Feature_HERO_MENU::ACTION_TYPE::_end;
  Tracker::LogEvent(world, record);
  eng::Log::Info("Log Open Menu");
}

// The action type says that something was done in the menu and the action name says what; the
// start and end events carry only the type.
void TrackerManager::SendHeroMenuTab(eng::World& world, const std::string& selectedTab) {
  Feature_HERO_MENU record;
  record.action_type = Feature_HERO_MENU::ACTION_TYPE::_action;
  record.action_name = Feature_HERO_MENU::ACTION_NAME::_select_tab;
  record.tab_name = selectedTab;
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendHeroMenuUnlock(eng::World& world, const std::string& selectedSkill) {
  Feature_HERO_MENU record;
  record.action_type = Feature_HERO_MENU::ACTION_TYPE::_action;
  record.action_name = Feature_HERO_MENU::ACTION_NAME::_unlock_skill;
  record.skill_name = selectedSkill;
  Tracker::LogEvent(world, record);
  // Written whether or not the event was sent, so this line in the log does not prove that
  // analytics was ready.
  eng::Log::Info("Log Unlock Skill: " + selectedSkill);
}

// Uses a record type of its own instead of the hero menu's, with from naming the popup where the
// skill was unlocked.
void TrackerManager::SendUnlockEndMission(eng::World& world, const std::string& selectedSkill) {
  Feature_UNLOCK_SKILL record;
  record.action_name = Feature_UNLOCK_SKILL::ACTION_NAME::_unlock_skill;
  record.skill_name = selectedSkill;
  record.from = Feature_UNLOCK_SKILL::FROM::_end_mission_popup;
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendCombatSystem(eng::World& world, int actionIndex) {
  Feature_COMBAT_SYSTEM record;
  // The cast checks nothing. The controller later looks up the member's name by value and skips
  // the field when it finds none, so a bad index still sends an event, only without its action
  // name.
  record.action_name = static_cast<Feature_COMBAT_SYSTEM::ACTION_NAME>(actionIndex);
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendUnlockSkin(eng::World& world) {
  Feature_UNLOCK_SKIN record;
  record.action_name = Feature_UNLOCK_SKIN::ACTION_NAME::_unlock;
  Tracker::LogEvent(world, record);
}

void TrackerManager::SendRate(eng::World& world, const std::string&, const std::string& text,
                              int star) {
  Feature_RATING record;
  record.review_text = RatingReviewText(text);
  // Reads 0 when no index has been stored yet, so a rating given before that goes out with
  // action_name "0".
  record.action_name = std::to_string(eng::Prefs::GetInt(world, kMissionIndexKey, 0));
  record.star = std::to_string(star);
  Tracker::LogEvent(world, record);
}

}  // namespace game
