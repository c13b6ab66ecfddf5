#pragma once
// A phased fight around the RevaVoz boss: nothing happens until the hero steps within 5 m; then
// the waves of `phases` come in turn against the clock of maxTime, with a cutscene before the
// wave cutscenePhase when showCutscene is set. The last wave's end is the success; running out
// of time removes the live wave and fails. Stars by the fight's time.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/timeline/timeline_player.h"
#include "game/missions/wave_fight_mission.h"

namespace game {

class RevaVozMission : public WaveFightMission {
  SF_TYPE(RevaVozMission)

  eng::Ref<eng::TimelinePlayer> revavozTimeline;
  int cutscenePhase = 0;
  bool showCutscene = false;

  RevaVozMission() { maxTime = 180; }

  template <class V>
  void Fields(V& v) {
    WaveFightMission::Fields(v);
    v("revavozTimeline", revavozTimeline);
    v("cutscenePhase", cutscenePhase);
    v("showCutscene", showCutscene);
  }

  void KillMission() override;

  void ShowCutscene();

  bool cutscenePlaying() const { return cutsceneToken_ != 0; }

 protected:
  // The cutscene before the wave cutscenePhase, when it is on.
  void NextWave() override;
  // The live wave goes, then the failure.
  void OnOutOfTime() override;

 private:
  void EndCutscene();

  eng::EventToken cutsceneToken_ = 0;
};

}  // namespace game
