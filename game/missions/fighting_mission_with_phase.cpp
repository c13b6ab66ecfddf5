/*
 * Runs a fight as a chain of waves driven by events rather than by the frame update. StartMission
 * spawns wave 0, each group's elimination calls OnGroupEliminated, and that either spawns the wave
 * now named by currentPhase or finishes the mission. UpdateMission only keeps the time, the marker
 * and the scheduler's view of whether the mission is active. The static helpers take their wave
 * list and index as arguments, so they hold no state of their own.
 */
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

std::string FightingMissionWithPhase::WavesProblem(const eng::TemplateRef& groupTemplate,
                                                   const std::vector<EnemiesPhase>& waves) {
  if (waves.empty()) return "phases is empty; a fight needs at least one wave";
  for (std::size_t i = 0; i < waves.size(); ++i) {
    // The list name carries the wave, so a missing second enemy in the first wave is reported as
    // phases[0].phaseData[1].
    const std::string problem = FightGroupProblem(groupTemplate, waves[i].phaseData,
                                                  "phases[" + std::to_string(i) + "].phaseData");
    if (!problem.empty()) return problem;
  }
  return {};
}

EnemiesGroup* FightingMissionWithPhase::SpawnWave(const Mission& mission,
                                                  const eng::TemplateRef& groupTemplate,
                                                  const std::vector<EnemiesPhase>& waves, int wave,
                                                  int difficulty, float delay,
                                                  std::function<void()> onEliminated) {
  if (wave < 0 || static_cast<std::size_t>(wave) >= waves.size()) {
    eng::Log::Error("Mission " + mission.gameObject().name() + ": no wave " + std::to_string(wave) +
                    " among its " + std::to_string(waves.size()));
    return nullptr;
  }
  // The delay parameter is this call's own copy; its address only has to last until
  // SpawnFightGroup has read it.
  EnemiesGroup* group = SpawnFightGroup(
      mission.world(), groupTemplate, mission.transform().position(), eng::Quat::identity,
      difficulty, waves[static_cast<std::size_t>(wave)].phaseData, &delay);
  if (group) group->groupEliminated.Add(std::move(onEliminated));
  return group;
}

// With 3 waves, beating waves 0 and 1 moves the index to 1 and 2 and returns false; beating wave 2
// makes it 3, the size of the list, and returns true. The index then lies past the end and must
// not be spawned.
bool FightingMissionWithPhase::LastWaveBeaten(int& ioWave, const std::vector<EnemiesPhase>& waves) {
  ++ioWave;
  return static_cast<std::size_t>(ioWave) == waves.size();
}

std::string FightingMissionWithPhase::FieldProblem() const {
  return WavesProblem(enemiesGroupPrefab, phases);
}

void FightingMissionWithPhase::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  currentPhase = 0;
  // Relies on the base start, which sets the manager the difficulty is read from, and on
  // currentPhase being back at 0.
  SpawnPhase(kWaveDelay);
  TakeMarker();
}

void FightingMissionWithPhase::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  elapsedTime += eng::Time::deltaTime(world());
  if (elapsedTime > kClockHiddenAfter) HideClock();
  // With no hero the distance is infinite, so the mission is reported inactive and the marker
  // stays on.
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
  const MissionManager* scheduler = manager.Get();
  const eng::Ref<FightingMissionWithPhase> self = this;
  // Takes the place of the beaten wave's reference, so KillMission eliminates the wave that is
  // alive now.
  enemiesGroup = SpawnWave(*this, enemiesGroupPrefab, phases, currentPhase,
                           scheduler ? scheduler->GetMissionIndexNonLoop() : 1, delay, [self] {
                             if (FightingMissionWithPhase* mission = self.Get()) {
                               mission->OnGroupEliminated();
                             }
                           });
}

void FightingMissionWithPhase::OnGroupEliminated() {
  // A mission that has ended or been abandoned ignores the event; otherwise a late elimination
  // would spawn another wave.
  if (finished_) return;
  if (LastWaveBeaten(currentPhase, phases)) {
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
