#pragma once
// The checkpoint run: the hero enters the start point, then passes a chain of checkpoints, one
// shown at a time; each gives 30 s back on the clock. The run succeeds 1 s after the last
// checkpoint and fails when the clock runs out. Stars by the run's time less what the
// checkpoints gave back.
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/missions/timed_run_mission.h"

namespace game {

class TraversalMission : public TimedRunMission {
  SF_TYPE(TraversalMission)

  static constexpr float kGiveBack = 30;    // seconds per checkpoint
  static constexpr float kFinishDelay = 1;  // game seconds after the last checkpoint

  // endPos holds the checkpoints in order.
  bool challengeStarted = false;
  int reachedCheckPoint = 0;
  int currentCheckPoint = 0;

  template <class V>
  void Fields(V& v) {
    TimedRunMission::Fields(v);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  // Takes the run's clock away again.
  void KillMission() override;

  // The hero entered the start point.
  void AcceptChallenge(eng::Transform& hero);
  // A checkpoint passed: false before the run has begun.
  bool DestinationReached();
  // Authoring aid: endPos from the checkpoints among the mission's children.
  void GrabEndPos();

 private:
  void ShowCheckPoint(int index, bool on);
};

}  // namespace game
