#pragma once
// The hero defends a friendly group against waves of enemies at the mission's place. Nothing
// happens until the hero steps within 5 m; then the waves come in turn against the clock of
// maxTime, with the friends beside him. The last wave's end is the success; losing the friends
// or the time is a failure. Whatever the end, the friends and any wave still fighting leave with
// the mission. Stars by the fight's time.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/enemies/enemy_preset.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class SupportFriendMission : public Mission {
  SF_TYPE(SupportFriendMission)

  static constexpr float kBlackPanelSeconds = 0.6f;
  static constexpr float kWaveDelay = 1;  // seconds before each wave
  static constexpr float kFriendDelay = 0.3f;
  static constexpr float kTutorialDelay = 1.5f;
  static constexpr int kDifficultyPerPass = 13;

  float maxTime = 120;
  eng::TemplateRef enemiesGroupPrefab;
  std::vector<EnemiesPhase> phases;
  std::vector<EnemyPreset> friends;  // may be empty: then only the clock can fail the fight
  float elapsedTime = 0;
  eng::Ref<EnemiesGroup> enemiesGroup;
  eng::Ref<EnemiesGroup> friendGroup;
  int currentPhase = 0;
  bool started = false;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("maxTime", maxTime, eng::FieldFlag::NonNegative);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
    v("phases", phases);
    v("friend", friends);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  void KillMission() override;
  int CheckResult() override;

  void MissionStart();
  void SpawnPhase(float delay);
  void SpawnFriend(float delay);
  void OnGroupEliminated();
  void OnFriendEliminated();

 private:
  eng::Routine CheckForTutorial();
  int Difficulty() const;
};

}  // namespace game
