/*
 * Walks the hero along endPos. StartMission hides the checkpoints, AcceptChallenge shows the
 * current one and lets the clock run, and each accepted DestinationReached shows the next or,
 * after the last, starts the delayed success. UpdateMission leaves the clock alone until
 * challengeStarted is set.
 */
#include "game/missions/traversal_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/missions/mission_interactor.h"
#include "game/missions/mission_manager.h"
#include "game/missions/traversal_points.h"

namespace game {

std::string TraversalMission::FieldProblem() const {
  if (endPos.empty()) return "endPos is empty; a run needs at least one checkpoint";
  return {};
}

void TraversalMission::ShowCheckPoint(int index, bool on) {
  // An index out of range, or a checkpoint that no longer exists, is passed over.
  if (index < 0 || static_cast<std::size_t>(index) >= endPos.size()) return;
  if (eng::Transform* t = endPos[static_cast<std::size_t>(index)].Get()) {
    t->gameObject().SetActive(on);
  }
}

void TraversalMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  for (std::size_t i = 0; i < endPos.size(); ++i) ShowCheckPoint(static_cast<int>(i), false);
  elapsedTime = 0;
  currentCheckPoint = 0;
}

void TraversalMission::UpdateMission() {
  Mission::UpdateMission();
  if (!finished_ && challengeStarted) RunClock();
}

void TraversalMission::AcceptChallenge(eng::Transform& hero) {
  if (finished_) return;
  player = &hero;
  challengeStarted = true;
  ShowCheckPoint(currentCheckPoint, true);
  if (MissionManager* scheduler = manager.Get()) {
    scheduler->SendMissionAcceptTracking(*this);
    scheduler->OnMissionActive(*this);
  }
}

bool TraversalMission::DestinationReached() {
  if (!challengeStarted || finished_) return false;
  ++reachedCheckPoint;
  // With three checkpoints, the first two calls show indexes 1 and 2; the third makes
  // reachedCheckPoint 3 and starts the finish.
  if (reachedCheckPoint == static_cast<int>(endPos.size())) {
    StartRoutine(FinishAfter(kFinishDelay));
  } else {
    ++currentCheckPoint;
    ShowCheckPoint(currentCheckPoint, true);
  }
  // With limitTime 100 and 50 s gone, elapsedTime drops to 20 and the clock shows 80. The count
  // may go below zero.
  elapsedTime -= kGiveBack;
  return true;
}

void TraversalMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  // Runs on failure as well as on success.
  if (MissionInteractor* interactor = MissionInteractor::Of(player.Get())) {
    interactor->DeliverBanana();
  }
}

void TraversalMission::KillMission() {
  if (challengeStarted) HideClock();
}

void TraversalMission::GrabEndPos() { GrabEndPosOf<TraversalChallengeEndPoint>(); }

}  // namespace game

SF_REGISTER(game::TraversalMission, "Game.TraversalMission", SF_BASES(game::TimedRunMission));
