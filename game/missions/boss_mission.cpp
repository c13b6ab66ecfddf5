/*
 * Runs the boss fight as a chain of phases, each started by the elimination of the group before
 * it. PlacePhase puts a group down and listens to it, OnGroupEliminated chooses what follows, and
 * SpawnPhase moves currentPhase on and places the next group. From startPhase 1 the path is mob,
 * cutscene, boss, win; from 0 there is one more mob and a short delay first. The cutscene token is
 * non-zero just while the mission listens to the timeline, and KillMission relies on it to know
 * whether a cutscene must be undone.
 */
#include "game/missions/boss_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_group_pool.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

namespace {

const eng::Vec3 kAboveSite{0, 1, 0};

}  // namespace

std::string BossMission::FieldProblem() const {
  // The boss phase is refused as a start because StartMission places its group directly, while the
  // boss gets its health and damage only in SpawnPhase.
  if (startPhase < 0 || startPhase >= kBossPhase) {
    return "startPhase " + std::to_string(startPhase) + " is not a phase before the boss (0 or 1)";
  }
  return {};
}

void BossMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  // Emptied for each start, so groups of an earlier run are not taken for this one's.
  enemiesPhases.assign(kPhaseCount, nullptr);
  elapsedTime = 0;
  currentPhase = startPhase;
  PlacePhase(currentPhase);
  TakeMarker();
}

EnemiesGroup* BossMission::GetEnemiesFromPool(int index) {
  const EnemyGroupPool* pool = EnemyGroupPool::instance(world());
  const EnemiesGroup* pooled = nullptr;
  if (pool) {
    pooled = index == kBossPhase ? pool->GetBossGroup() : pool->GetEasyGroup(GroupType::RevaVozMob);
  }
  if (!pooled) {
    eng::Log::Error("BossMission " + gameObject().name() + ": the scene's group pool has no " +
                    (index == kBossPhase ? "bossGroup" : "groupRevaVoz") + " for phase " +
                    std::to_string(index));
    return nullptr;
  }
  return EnemiesGroup::Create(*pooled, transform().position() + kAboveSite, transform().rotation());
}

void BossMission::PlacePhase(int index) {
  if (index < 0 || index >= kPhaseCount) return;
  EnemiesGroup* group = GetEnemiesFromPool(index);
  enemiesPhases[static_cast<std::size_t>(index)] = group;
  if (!group) return;
  // The listener holds a Ref instead of a bare pointer, since the group is an object of its own
  // and may outlive the mission.
  const eng::Ref<BossMission> self = this;
  group->groupEliminated.Add([self] {
    if (BossMission* mission = self.Get()) mission->OnGroupEliminated();
  });
}

void BossMission::UpdateMission() {
  Mission::UpdateMission();
  // Tested after the base update, so a mission that is finished by then neither counts time nor
  // marks presence.
  if (finished_) return;
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  // SpawnPhase sets this back to 0, so the time counts from the start of the current phase, not of
  // the mission.
  elapsedTime += eng::Time::deltaTime(world());
  if (elapsedTime > kClockHiddenAfter) HideClock();
  MarkPresence(PlayerDistance(), kActiveDistance);
}

void BossMission::OnGroupEliminated() {
  if (finished_) return;
  switch (currentPhase) {
    case kBossPhase:
      FinishMission(true, true);
      return;
    case 1:
      ShowBossCutscene();
      return;
    default:
      // Phase 0 leads to another mob, so it needs no cutscene, only the pause.
      StartRoutine(NextPhaseLater());
      return;
  }
}

eng::Routine BossMission::NextPhaseLater() {
  co_await eng::Seconds{kPhaseZeroDelay};
  // The mission may have finished during the wait, and then no new group may appear.
  if (!finished_) SpawnPhase(nullptr);
}

void BossMission::ShowBossCutscene() {
  if (PlayerManager* hero = ScenePlayer(world())) hero->ForcePlayerRotate(transform());
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  if (!timeline) {
    // Without a cutscene the boss comes at once.
    SpawnPhase(nullptr);
    return;
  }
  if (SceneUIManager* shell = ui()) shell->SetUIVisibility(0);
  const eng::Ref<BossMission> self = this;
  // Subscribed before the object is switched on below, so a stop is heard however early it comes.
  // The interface hidden above is shown again here, before the boss is placed.
  cutsceneToken_ = timeline->stopped.Add([self](eng::TimelinePlayer& stoppedTimeline) {
    BossMission* mission = self.Get();
    if (!mission || mission->finished()) return;
    if (SceneUIManager* shell = mission->ui()) shell->SetUIVisibility(1);
    mission->SpawnPhase(&stoppedTimeline);
  });
  timeline->gameObject().SetActive(true);
}

void BossMission::EndCutscene() {
  eng::TimelinePlayer* timeline = revavozTimeline.Get();
  // The listener goes before the object is switched off, so switching it off cannot call the
  // listener and spawn a second phase.
  if (timeline && cutsceneToken_ != 0) timeline->stopped.Remove(cutsceneToken_);
  cutsceneToken_ = 0;
  if (timeline) timeline->gameObject().SetActive(false);
}

void BossMission::SpawnPhase(eng::TimelinePlayer* timeline) {
  if (timeline) EndCutscene();
  elapsedTime = 0;
  // Moves on by one, so each elimination must lead here once; a second call would skip a phase.
  ++currentPhase;
  if (currentPhase >= kPhaseCount) return;
  PlacePhase(currentPhase);
  EnemiesGroup* group = enemiesPhases[static_cast<std::size_t>(currentPhase)].Get();
  if (group) GiveBossItsStats(*group);
}

// Writes the overrides into the placed copy's presets, leaving the pooled group as it was. A group
// without the boss's tag returns early and leaves bossHealth and bossDamage unchanged.
void BossMission::GiveBossItsStats(EnemiesGroup& group) {
  const MissionManager* scheduler = manager.Get();
  bool hasBoss = false;
  for (const EnemyPreset& preset : group.enemiesData) {
    hasBoss = hasBoss || (preset.enemyData && preset.enemyData->enemyTag == kBossTag);
  }
  if (!hasBoss) return;
  // loop is 0 in the first pass, which keeps the field values. Later passes overwrite the fields
  // themselves, so values set in the data count for the first pass only.
  if (scheduler && scheduler->loop > 0) {
    bossHealth = kLaterPassHealth;
    bossDamage = kLaterPassDamage;
  }
  for (EnemyPreset& preset : group.enemiesData) {
    if (!preset.enemyData || preset.enemyData->enemyTag != kBossTag) continue;
    preset.overrideHealth = bossHealth;
    preset.overrideDamage = bossDamage;
  }
}

void BossMission::KillMission() {
  // Ending the cutscene removes the listener that would have shown the interface again, so it is
  // shown here instead.
  if (cutscenePlaying()) {
    EndCutscene();
    if (SceneUIManager* shell = ui()) shell->SetUIVisibility(1);
  }
  for (const eng::Ref<EnemiesGroup>& phase : enemiesPhases) {
    if (EnemiesGroup* group = phase.Get()) group->EliminateGroup();
  }
}

}  // namespace game

SF_REGISTER(game::BossMission, "Game.BossMission", SF_BASES(game::Mission));
