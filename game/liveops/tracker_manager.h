#pragma once
// The game's analytics senders: one record each, handed to the analytics controller. Events are
// dropped silently while analytics is not ready.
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
  static void SendLevelStatusStart(int missionIndex, const std::string& missionType,
                                   const ITrackedMission* mission);
  // As the start, with the mission's duration ("0.00000") and the result.
  static void SendLevelStatusFinish(bool isDone, int missionIndex, const std::string& missionType,
                                    const ITrackedMission* mission);
  // Hooks the mission-complete panel and the skill states call; they send nothing.
  static void SendLevelStatusEnd(bool isDone, int missionIndex, const std::string& missionType,
                                 const ITrackedMission* mission, int screen);
  static void SendLevelStatusSkill(const std::string& userSkillName);

  static void SendHeroMenuStart();
  static void SendHeroMenuEnd();
  static void SendHeroMenuTab(const std::string& selectedTab);
  static void SendHeroMenuUnlock(const std::string& selectedSkill);
  static void SendUnlockEndMission(const std::string& selectedSkill);
  // action_name is the member with that value (1 "_swing"); 0 and values without a member leave
  // it out.
  static void SendCombatSystem(int actionIndex);
  static void SendUnlockSkin();
  // action_name carries the scheduler's current mission index; pos is not sent. The typed text
  // goes out cleaned and cut (RatingReviewText).
  static void SendRate(const eng::World& world, const std::string& pos, const std::string& text,
                       int star);
};

}  // namespace game
