#include "game/missions/reva_voz_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/physics/rigidbody.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/missions/fighting_mission_with_phase.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

std::string RevaVozMission::FieldProblem() const {
  return FightingMissionWithPhase::WavesProblem(enemiesGroupPrefab, phases);
}

void RevaVozMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  TakeMarker();
  started = false;
}

void RevaVozMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  switch (StepFightClock(started, elapsedTime, maxTime)) {
    case FightClock::Arrived:
      MissionStart();
      break;
    case FightClock::OutOfTime:
      KillMission();
      FinishMission(false, true);
      break;
    case FightClock::Waiting:
    case FightClock::Running:
      break;
  }
}

void RevaVozMission::MissionStart() {
  if (SceneUIManager* shell = ui()) shell->ShowBlackPanel(kBlackPanelSeconds);
  started = true;
  currentPhase = 0;
  SpawnPhase(kWaveDelay);
}

int RevaVozMission::Difficulty() const {
  const MissionManager* scheduler = manager.Get();
  return scheduler ? scheduler->loop * kDifficultyPerPass : 0;
}

void RevaVozMission::SpawnPhase(float delay) {
  const eng::Ref<RevaVozMission> self = this;
  enemiesGroup = FightingMissionWithPhase::SpawnWave(*this, enemiesGroupPrefab, phases,
                                                     currentPhase, Difficulty(), delay, [self] {
                                                       if (RevaVozMission* mission = self.Get())
                                                         mission->OnGroupEliminated();
                                                     });
}

void RevaVozMission::OnGroupEliminated() {
  if (finished_) return;
  if (FightingMissionWithPhase::LastWaveBeaten(currentPhase, phases)) {
    FinishMission(true, true);
  } else if (currentPhase == cutscenePhase && showCutscene) {
    ShowCutscene();
  } else {
    SpawnPhase(kWaveDelay);
  }
}

void RevaVozMission::ShowCutscene() {
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  if (PlayerManager* hero = ScenePlayer()) {
    hero->ForcePlayerRotate(transform());
    const eng::Vec3 above = transform().position() + eng::Vec3{0, 1, 0};
    if (auto* body = hero->GetComponent<eng::Rigidbody>()) {
      body->SetPosition(above);
    } else {
      hero->transform().SetPosition(above);
    }
  }
  if (!timeline) {
    SpawnPhase(0);
    return;
  }
  if (SceneUIManager* shell = ui()) shell->SetUIVisibility(0);
  const eng::Ref<RevaVozMission> self = this;
  cutsceneToken_ = timeline->stopped.Add([self](eng::TimelinePlayer&) {
    RevaVozMission* mission = self.Get();
    if (!mission || mission->finished()) return;
    if (SceneUIManager* shell = mission->ui()) shell->SetUIVisibility(1);
    mission->EndCutscene();
    mission->SpawnPhase(0);
  });
  timeline->gameObject().SetActive(true);
}

void RevaVozMission::EndCutscene() {
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  if (timeline && cutsceneToken_ != 0) timeline->stopped.Remove(cutsceneToken_);
  cutsceneToken_ = 0;
  if (timeline) timeline->gameObject().SetActive(false);
}

void RevaVozMission::KillMission() {
  if (cutscenePlaying()) {
    EndCutscene();
    if (SceneUIManager* shell = ui()) shell->SetUIVisibility(1);
  }
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  if (started) HideClock();
}

int RevaVozMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

}  // namespace game

SF_REGISTER(game::RevaVozMission, "Game.RevaVozMission", SF_BASES(game::Mission));
