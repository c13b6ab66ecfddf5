#pragma once
// The scene's tutorial holder: the hint objects the moves switch on while the player is in them
// (gliding, skating on water). The moves only activate a hint; each hint decides how long it
// shows and whether it comes back.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/tutorial_hints.h"

namespace game {

class TutorialManager : public eng::Component, public ITutorialHints {
  SF_TYPE(TutorialManager)

  eng::Ref<eng::GameObject> glideTutorial;
  eng::Ref<eng::GameObject> waterSlideTutorial;
  eng::Ref<eng::GameObject> progressTut;

  template <class V>
  void Fields(V& v) {
    v("glideTutorial", glideTutorial);
    v("waterSlideTutorial", waterSlideTutorial);
    v("progressTut", progressTut);
  }

  eng::GameObject* GlideHint() override { return glideTutorial.Get(); }
  eng::GameObject* WaterSlideHint() override { return waterSlideTutorial.Get(); }
  eng::GameObject* ProgressHint() override { return progressTut.Get(); }
};

}  // namespace game
