#pragma once
// The first launch opens on the intro cutscene, played by its timeline with the HUD hidden and
// the hero's input blocked; Esc (the phone's back key) or the skip button stops it. When it stops
// the spawner brings the hero in with the intro leap, the HUD comes back, and 2.5 s of game time
// later the guided swing begins and the first launch is marked done. Quitting before that mark
// plays the intro again next time. On later launches the cutscene removes itself as it starts and
// switches the spawner and the HUD on at once.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/timeline/timeline_player.h"

namespace game {

class IntroCutscene : public eng::Component {
  SF_TYPE(IntroCutscene)

  static constexpr const char* kFirstTimeKey = "FirstTime";
  static constexpr float kSwingTutorialDelay = 2.5f;  // game seconds after the stop
  static constexpr float kRemoveDelay = 5;            // game seconds after the stop

  eng::Ref<eng::GameObject> ingameUI;
  eng::Ref<eng::GameObject> spawner;
  eng::Ref<eng::TimelinePlayer> timeline;
  eng::Ref<eng::GameObject> skipButton;

  template <class V>
  void Fields(V& v) {
    v("ingameUI", ingameUI);
    v("spawner", spawner);
    v("timeline", timeline);
    v("skipButton", skipButton);
  }

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Skip();
  void OnTimelineStop(eng::TimelinePlayer& stopped);
  // Marks the first launch done (without an explicit save: the next save point takes it), frees
  // the input and begins the guided swing.
  void ShowSwingTutorial();

 private:
  void Finish();
  void Unsubscribe();

  eng::EventToken stopToken_ = 0;
};

}  // namespace game
