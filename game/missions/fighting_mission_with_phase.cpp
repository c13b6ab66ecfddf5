#include "game/missions/fighting_mission_with_phase.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "game/enemies/enemies_group.h"
#include "game/missions/fight_group.h"
#include "game/missions/mission_manager.h"

namespace game {

std::string FightingMissionWithPhase::FieldProblem() const {
  if (phases.empty()) return "phases is empty; a fight needs at least one wave";
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const std::string problem = FightGroupProblem(enemiesGroupPrefab, phases[i].phaseData,
                                                  "phases[" + std::to_string(i) + "].phaseData");
    if (!problem.empty()) return problem;
  }
  return {};
}

void FightingMissionWithPhase::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  currentPhase = 0;
  SpawnPhase(kWaveDelay);
  TakeMarker();
}

void FightingMissionWithPhase::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  elapsedTime += eng::Time::deltaTime();
  if (elapsedTime > kClockHiddenAfter) HideClock();
  if (PlayerDistance() <= kActiveDistance) {
    SetMarker(false);
    scheduler->OnMissionActive(*this);
    scheduler->SendMissionAcceptTracking(*this);
  } else {
    SetMarker(true);
    scheduler->OnMissionInactive(*this);
  }
}

void FightingMissionWithPhase::SpawnPhase(float delay) {
  if (currentPhase < 0 || static_cast<std::size_t>(currentPhase) >= phases.size()) {
    eng::Log::Error("FightingMissionWithPhase " + gameObject().name() + ": no wave " +
                    std::to_string(currentPhase) + " among its " + std::to_string(phases.size()));
    return;
  }
  MissionManager* scheduler = manager.Get();
  const int level = scheduler ? scheduler->GetMissionIndexNonLoop() : 1;
  EnemiesGroup* group =
      SpawnFightGroup(enemiesGroupPrefab, transform().position(), eng::Quat::identity, level,
                      phases[static_cast<std::size_t>(currentPhase)].phaseData, &delay);
  enemiesGroup = group;
  if (!group) return;
  const eng::Ref<FightingMissionWithPhase> self = this;
  group->groupEliminated.Add([self] {
    if (FightingMissionWithPhase* mission = self.Get()) mission->OnGroupEliminated();
  });
}

void FightingMissionWithPhase::OnGroupEliminated() {
  if (finished_) return;
  ++currentPhase;
  if (static_cast<std::size_t>(currentPhase) == phases.size()) {
    FinishMission(true, true);
  } else {
    SpawnPhase(kWaveDelay);
  }
}

void FightingMissionWithPhase::KillMission() {
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
}

int FightingMissionWithPhase::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

}  // namespace game

SF_REGISTER(game::FightingMissionWithPhase, "Game.FightingMissionWithPhase",
            SF_BASES(game::Mission));
