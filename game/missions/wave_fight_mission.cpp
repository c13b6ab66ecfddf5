/*
 * Drives the fight from StepFightClock's answer each frame: Arrived calls MissionStart, which
 * spawns the first wave, and OutOfTime calls OnOutOfTime. Later waves come not from the frame
 * update but from OnGroupEliminated, which SpawnPhase hooks to each wave and which either finishes
 * the mission or calls NextWave.
 */
#include "game/missions/wave_fight_mission.h"

#include "game/enemies/enemies_group.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fighting_mission_with_phase.h"

namespace game {

std::string WaveFightMission::FieldProblem() const {
  return FightingMissionWithPhase::WavesProblem(enemiesGroupPrefab, phases);
}

void WaveFightMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  TakeMarker();
  started = false;
}

void WaveFightMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  switch (StepFightClock(started, elapsedTime, maxTime)) {
    case FightClock::Arrived:
      MissionStart();
      break;
    case FightClock::OutOfTime:
      OnOutOfTime();
      break;
    case FightClock::Waiting:
    case FightClock::Running:
      break;
  }
}

void WaveFightMission::MissionStart() {
  if (SceneUIManager* shell = ui()) shell->ShowBlackPanel(kBlackPanelSeconds);
  started = true;
  // Set before the spawn, because SpawnPhase reads currentPhase to choose the wave.
  currentPhase = 0;
  SpawnPhase(kWaveDelay);
}

void WaveFightMission::SpawnPhase(float delay) {
  // The callback holds a Ref, not a bare pointer, so a wave that outlives the mission calls
  // nothing.
  const eng::Ref<WaveFightMission> self = this;
  enemiesGroup = FightingMissionWithPhase::SpawnWave(*this, enemiesGroupPrefab, phases,
                                                     currentPhase, Difficulty(), delay, [self] {
                                                       if (WaveFightMission* mission = self.Get())
                                                         mission->OnGroupEliminated();
                                                     });
}

void WaveFightMission::OnGroupEliminated() {
  // A wave that falls after the time-out must not win the mission or bring another wave.
  if (finished_) return;
  if (FightingMissionWithPhase::LastWaveBeaten(currentPhase, phases)) {
    FinishMission(true, true);
  } else {
    NextWave();
  }
}

void WaveFightMission::KillMission() {
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  if (started) HideClock();
}

}  // namespace game

SF_REGISTER(game::WaveFightMission, "Game.WaveFightMission", SF_BASES(game::GroupFightMission));
