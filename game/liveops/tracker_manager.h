#pragma once
// The game's analytics senders: one record each, handed to the analytics controller of the world
// given. Events are dropped silently while analytics is not ready.
#include <string>

#include "game/liveops/tracked_mission.h"

namespace eng {
class World;
}

namespace game {

class TrackerManager {
 public:
  // level: missionIndex as text (none for -1); mode: main for the scheduler's main mission, side
  // for its challenge mission, else an emergency (force) mission.
  static void SendLevelStatusStart(eng::World& world, int missionIndex,
                                   const std::string& missionType, const ITrackedMission* mission);
  // As the start, with the mission's duration ("0.00000") and the result.
  static void SendLevelStatusFinish(eng::World& world, bool isDone, int missionIndex,
                                    const std::string& missionType, const ITrackedMission* mission);
  // Hooks the mission-complete panel and the skill states call; they send nothing.
  static void SendLevelStatusEnd(bool isDone, int missionIndex, const std::string& missionType,
                                 const ITrackedMission* mission, int screen);
  static void SendLevelStatusSkill(const std::string& userSkillName);

  static void SendHeroMenuStart(eng::World& world);
  static void SendHeroMenuEnd(eng::World& world);
  static void SendHeroMenuTab(eng::World& world, const std::string& selectedTab);
  static void SendHeroMenuUnlock(eng::World& world, const std::string& selectedSkill);
  static void SendUnlockEndMission(eng::World& world, const std::string& selectedSkill);
  // action_name is the member with that value (1 "_swing"); 0 and values without a member leave
  // it out.
  static void SendCombatSystem(eng::World& world, int actionIndex);
  static void SendUnlockSkin(eng::World& world);
  // action_name carries the scheduler's current mission index; pos is not sent. The typed text
  // goes out cleaned and cut (RatingReviewText).
  static void SendRate(eng::World& world, const std::string& pos, const std::string& text,
                       int star);
};

}  // namespace game
