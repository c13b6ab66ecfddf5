#pragma once
// The RevaVoz boss fight in three phases over the scene's pooled groups: the mob at the start
// phase, then a cutscene, then the boss's own group. Each phase fights a copy of the pooled
// group, so the pool serves again on a restart or the next pass. The boss's health and damage
// are its preset's overrides: 30 and 2 in the first pass, 35 and 3 from the second on. The
// mission is active while the hero is within 30 m; it cannot fail, and its stars are drawn at
// random.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/timeline/timeline_player.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class BossMission : public Mission {
  SF_TYPE(BossMission)

  static constexpr int kPhaseCount = 3;
  static constexpr int kBossPhase = 2;
  static constexpr float kActiveDistance = 30;   // metres
  static constexpr float kClockHiddenAfter = 5;  // seconds
  static constexpr float kPhaseZeroDelay = 1;    // seconds from phase 0 to phase 1
  static constexpr int kLaterPassHealth = 35;
  static constexpr int kLaterPassDamage = 3;
  // The spawn data tag of the boss whose preset takes bossHealth and bossDamage.
  static constexpr const char* kBossTag = "RevaVoz";

  int bossHealth = 30;
  int bossDamage = 2;
  int startPhase = 1;
  eng::Ref<eng::TimelinePlayer> revavozTimeline;
  std::vector<eng::Ref<EnemiesGroup>> enemiesPhases;
  float elapsedTime = 0;
  int currentPhase = 0;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("bossHealth", bossHealth);
    v("bossDamage", bossDamage);
    v("startPhase", startPhase);
    v("revavozTimeline", revavozTimeline);
  }
  // The first phase must be one the fight can go on from.
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;

  // A fresh copy of the pooled group of a phase: the boss group for the last phase, the
  // RevaVoz mob for the others. Null, with an error, when the scene's pool has none.
  virtual EnemiesGroup* GetEnemiesFromPool(int index);

  void OnGroupEliminated();
  void ShowBossCutscene();
  // The next phase's group; a given timeline is stopped and put away first.
  void SpawnPhase(eng::TimelinePlayer* timeline);

  bool cutscenePlaying() const { return cutsceneToken_ != 0; }

 private:
  // The phase's group placed 1 m above the mission, turned as the mission is, listened to.
  void PlacePhase(int index);
  void GiveBossItsStats(EnemiesGroup& group);
  void EndCutscene();
  eng::Routine NextPhaseLater();

  eng::EventToken cutsceneToken_ = 0;
};

}  // namespace game
