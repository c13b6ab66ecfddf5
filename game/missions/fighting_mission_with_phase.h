#pragma once
// A fight in waves: the first wave is spawned at the mission's place as the mission starts, and
// each wave eliminated brings the next one a second later; the last one ends the mission with
// success. The mission is active while the hero is within 100 m. Stars count from the mission's
// start, so a long approach costs stars. It has no failure of its own.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class FightingMissionWithPhase : public Mission {
  SF_TYPE(FightingMissionWithPhase)

  static constexpr float kActiveDistance = 100;  // metres
  static constexpr float kClockHiddenAfter = 5;  // seconds
  static constexpr float kWaveDelay = 1;         // seconds before each wave

  eng::TemplateRef enemiesGroupPrefab;
  std::vector<EnemiesPhase> phases;
  float elapsedTime = 0;
  eng::Ref<EnemiesGroup> enemiesGroup;
  int currentPhase = 0;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
    v("phases", phases);
  }
  // A fight needs at least one wave.
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;
  int CheckResult() override;

  void SpawnPhase(float delay);
  void OnGroupEliminated();

  // The wave fights share these. The data check of a wave list; the wave `wave` of `waves` as a
  // copy of the group template at the mission's place, unrotated, `delay` seconds out, with
  // onEliminated listening (null, with an error naming the mission, for a wave outside the list);
  // and the step after a wave is beaten: the next wave's index, true when none is left.
  static std::string WavesProblem(const eng::TemplateRef& groupTemplate,
                                  const std::vector<EnemiesPhase>& waves);
  static EnemiesGroup* SpawnWave(const Mission& mission, const eng::TemplateRef& groupTemplate,
                                 const std::vector<EnemiesPhase>& waves, int wave, int difficulty,
                                 float delay, std::function<void()> onEliminated);
  static bool LastWaveBeaten(int& ioWave, const std::vector<EnemiesPhase>& waves);
};

}  // namespace game
