#pragma once
// The run's missions, one entry per start, kept by the scheduler for the run report: what
// started, in which slot and at which level, and how it ended (won, lost, abandoned), with its
// stars when its result was rated.
#include <string>
#include <vector>

#include "game/missions/mission_records.h"

namespace eng {
class World;
}

namespace game {

enum class MissionOutcome { Running, Won, Lost, Abandoned };

const char* OutcomeName(MissionOutcome outcome);

struct MissionLogEntry {
  std::string name;
  MissionCategory category = MissionCategory::Main;
  int level = -1;       // main missions only
  float startedAt = 0;  // game seconds
  MissionOutcome outcome = MissionOutcome::Running;
  int stars = -1;  // -1: not rated
  float duration = 0;
};

class MissionLog {
 public:
  explicit MissionLog(eng::World&) {}

  // The index of the new entry.
  std::size_t Started(MissionLogEntry entry);
  void Ended(std::size_t index, MissionOutcome outcome, int stars, float duration);
  // A running mission's seconds so far.
  void Ran(std::size_t index, float duration);

  const std::vector<MissionLogEntry>& entries() const { return entries_; }

 private:
  std::vector<MissionLogEntry> entries_;
};

}  // namespace game
