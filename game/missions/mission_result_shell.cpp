/*
 * Subscribes to a scheduler's missionComplete event on enable and unsubscribes on disable; a
 * result that arrives is logged and then leads to the next spawn.
 */
#include "game/missions/mission_result_shell.h"

#include <string>

#include "engine/core/log.h"
#include "game/missions/mission_manager.h"

namespace game {

void MissionResultShell::OnEnable() {
  MissionManager* scheduler = missionManager.Get();
  if (!scheduler) {
    eng::Log::Warning("MissionResultShell on \"" + gameObject().name() +
                      "\" has no missionManager; mission results go nowhere");
    return;
  }
  // The scheduler subscribed to is kept apart from missionManager, so OnDisable takes the token
  // back from the same event even if that field has changed meanwhile.
  listening_ = scheduler;
  token_ = scheduler->missionComplete.Add([](const MissionResult& result) { HandOver(result); });
}

void MissionResultShell::OnDisable() {
  if (MissionManager* scheduler = listening_.Get()) scheduler->missionComplete.Remove(token_);
  listening_.Reset();
  token_ = 0;
}

void MissionResultShell::HandOver(const MissionResult& result) {
  eng::Log::Info("Mission " + result.missionName + " (" + CategoryName(result.category) + ") " +
                 (result.success ? "complete" : "failed") + ": " + std::to_string(result.stars) +
                 (result.stars == 1 ? " star" : " stars"));
  MissionManager* scheduler = result.manager.Get();
  if (!scheduler) return;
  // The index moves before the spawn is asked for. Emergency and Challenge results leave it as it
  // is.
  if (result.category == MissionCategory::Main) ++scheduler->missionIndex;
  scheduler->SpawnMission(MissionManager::kNextMissionDelay);
}

}  // namespace game

SF_REGISTER(game::MissionResultShell, "Game.MissionResultShell", SF_BASES(eng::Component));
