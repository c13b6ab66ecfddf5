#pragma once
// A street fight: one group of enemies at the mission's place. Nothing is spawned until the hero
// steps within 5 m; then the fight has maxTime seconds, and the group's end is the mission's
// success. Stars by the time the fight took.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/enemies/enemy_preset.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class FightingMission : public Mission {
  SF_TYPE(FightingMission)

  static constexpr float kBlackPanelSeconds = 0.6f;

  float maxTime = 120;  // game seconds
  std::vector<EnemyPreset> enemiesData;
  eng::Ref<EnemiesGroup> enemiesGroup;
  eng::TemplateRef enemiesGroupPrefab;
  float elapsedTime = 0;
  bool started = false;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("maxTime", maxTime, eng::FieldFlag::NonNegative);
    v("enemiesData", enemiesData);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;
  int CheckResult() override;

  // The hero has arrived: the fight begins.
  void MissionStart();
  void OnGroupEliminated();
};

}  // namespace game
