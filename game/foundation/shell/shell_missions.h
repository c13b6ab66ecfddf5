#pragma once
// What the shell's prize and failure panels need of a mission and of the mission scheduler, whose
// classes live in a library above this one: whether the mission is a story (main) one, and the
// scheduler's story place, moving it on, and the next spawn.
#include <string>

#include "game/liveops/tracked_mission.h"

namespace game {

class IShellMission : public ITrackedMission {
 public:
  virtual bool IsMainMission() const = 0;
  // The category's name as the analytics reports spell it.
  virtual std::string CategoryText() const = 0;

 protected:
  ~IShellMission() = default;
};

class IShellMissions {
 public:
  // The index of the story mission now due.
  virtual int MainMissionIndex() const = 0;
  // That index as a level number, counting on across passes of the story.
  virtual int MainLevelNumber() const = 0;
  // The story moves on by one mission.
  virtual void AdvanceMainMission() = 0;
  // The story mission at the index, after delay game seconds.
  virtual void SpawnMission(float delay) = 0;
  // Abandons the live story mission, if any; spawns nothing.
  virtual void ClearMission() = 0;

 protected:
  ~IShellMissions() = default;
};

}  // namespace game
