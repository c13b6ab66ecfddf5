#pragma once
// A phased fight around the RevaVoz boss: nothing happens until the hero steps within 5 m; then
// the waves of `phases` come in turn against the clock of maxTime, with a cutscene before the
// wave cutscenePhase when showCutscene is set. The last wave's end is the success; running out
// of time removes the live wave and fails. Stars by the fight's time.
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/timeline/timeline_player.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class RevaVozMission : public Mission {
  SF_TYPE(RevaVozMission)

  static constexpr float kBlackPanelSeconds = 0.6f;
  static constexpr float kWaveDelay = 1;  // seconds before each wave
  static constexpr int kDifficultyPerPass = 13;

  float maxTime = 180;
  eng::Ref<eng::TimelinePlayer> revavozTimeline;
  eng::TemplateRef enemiesGroupPrefab;
  int cutscenePhase = 0;
  bool showCutscene = false;
  std::vector<EnemiesPhase> phases;
  float elapsedTime = 0;
  eng::Ref<EnemiesGroup> enemiesGroup;
  int currentPhase = 0;
  bool started = false;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("maxTime", maxTime, eng::FieldFlag::NonNegative);
    v("revavozTimeline", revavozTimeline);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
    v("cutscenePhase", cutscenePhase);
    v("showCutscene", showCutscene);
    v("phases", phases);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;
  int CheckResult() override;

  void MissionStart();
  void SpawnPhase(float delay);
  void OnGroupEliminated();
  void ShowCutscene();

  bool cutscenePlaying() const { return cutsceneToken_ != 0; }

 private:
  int Difficulty() const;
  void EndCutscene();

  eng::EventToken cutsceneToken_ = 0;
};

}  // namespace game
