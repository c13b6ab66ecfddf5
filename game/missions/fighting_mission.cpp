/*
 * Runs a fight that waits for the hero and then sets one enemy group against a clock. Each frame
 * StepFightClock decides the step: arrival spawns the group, and running out of time fails the
 * mission. The group's elimination event ends it with success instead. Whichever end comes first
 * sets finished_, which shuts out the other.
 */
#include "game/missions/fighting_mission.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/missions/mission_manager.h"

namespace game {

std::string FightingMission::FieldProblem() const {
  return FightGroupProblem(enemiesGroupPrefab, enemiesData, "enemiesData");
}

void FightingMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  elapsedTime = 0;
  started = false;
  TakeMarker();
}

void FightingMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  switch (StepFightClock(started, elapsedTime, maxTime)) {
    case FightClock::Arrived:
      MissionStart();
      break;
    case FightClock::OutOfTime:
      // The group stays in the city; its end no longer reaches this mission.
      FinishMission(false, true);
      break;
    case FightClock::Waiting:
    case FightClock::Running:
      break;
  }
}

void FightingMission::MissionStart() {
  if (SceneUIManager* shell = ui()) shell->ShowBlackPanel(kBlackPanelSeconds);
  // Set before the spawn is tried, so the next frame counts the clock instead of arriving again.
  // If no group is made, the fight simply lasts until maxTime runs out.
  started = true;
  MissionManager* scheduler = manager.Get();
  const int level = scheduler ? scheduler->GetMissionIndexNonLoop() : 1;
  EnemiesGroup* group = SpawnFightGroup(world(), enemiesGroupPrefab, transform().position(),
                                        transform().rotation(), level, enemiesData, nullptr);
  enemiesGroup = group;
  if (!group) return;
  // The group can outlive this mission, so the listener holds a Ref and looks the mission up when
  // called instead of keeping a bare pointer.
  const eng::Ref<FightingMission> self = this;
  group->groupEliminated.Add([self] {
    if (FightingMission* mission = self.Get()) mission->OnGroupEliminated();
  });
}

void FightingMission::OnGroupEliminated() {
  if (finished_) return;
  FinishMission(true, true);
}

void FightingMission::KillMission() {
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  if (started) HideClock();  // the clock is this fight's
}

int FightingMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

}  // namespace game

SF_REGISTER(game::FightingMission, "Game.FightingMission", SF_BASES(game::Mission));
