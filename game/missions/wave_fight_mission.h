#pragma once
// The wave fights that wait for the hero: nothing happens until he steps within 5 m; then, after
// a short black fade, the waves of `phases` come in turn (each 1 s after the one before is
// beaten) against the clock of maxTime. The last wave's end is the success; running out of time
// is a failure. Subclasses say what comes between two waves and what the time-out takes away.
#include <string>
#include <vector>

#include "engine/data/register_type.h"
#include "game/enemies/enemy_preset.h"
#include "game/missions/group_fight_mission.h"

namespace game {

class WaveFightMission : public GroupFightMission {
  SF_TYPE(WaveFightMission)

  static constexpr float kBlackPanelSeconds = 0.6f;
  static constexpr float kWaveDelay = 1;  // seconds before each wave

  float maxTime = 120;
  std::vector<EnemiesPhase> phases;
  int currentPhase = 0;
  bool started = false;  // the hero has come

  template <class V>
  void Fields(V& v) {
    GroupFightMission::Fields(v);
    v("maxTime", maxTime, eng::FieldFlag::NonNegative);
    v("phases", phases);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  // Takes the live wave and the clock away.
  void KillMission() override;

  // The hero has come: the fade, then the first wave.
  virtual void MissionStart();
  void SpawnPhase(float delay);
  void OnGroupEliminated();

 protected:
  // A wave beaten with more to come: the next one, 1 s later.
  virtual void NextWave() { SpawnPhase(kWaveDelay); }
  virtual void OnOutOfTime() { FinishMission(false, true); }
};

}  // namespace game
