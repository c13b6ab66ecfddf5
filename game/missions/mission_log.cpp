/*
 * Keeps an append-only list in which the index returned by Started is the mission's handle for
 * later updates. Entries are never removed, so an index stays good for the log's whole life.
 */
#include "game/missions/mission_log.h"

namespace game {

const char* OutcomeName(MissionOutcome outcome) {
  switch (outcome) {
    case MissionOutcome::Running:
      return "running";
    case MissionOutcome::Won:
      return "won";
    case MissionOutcome::Lost:
      return "lost";
    case MissionOutcome::Abandoned:
      return "abandoned";
  }
  return "running";
}

std::size_t MissionLog::Started(MissionLogEntry entry) {
  entries_.push_back(std::move(entry));
  return entries_.size() - 1;
}

void MissionLog::Ended(std::size_t index, MissionOutcome outcome, int stars, float duration) {
  if (index >= entries_.size()) return;
  MissionLogEntry& entry = entries_[index];
  entry.outcome = outcome;
  entry.stars = stars;
  entry.duration = duration;
}

void MissionLog::Ran(std::size_t index, float duration) {
  // Leaves the outcome at Running, so a report taken mid-mission still has its time.
  if (index < entries_.size()) entries_[index].duration = duration;
}

}  // namespace game
