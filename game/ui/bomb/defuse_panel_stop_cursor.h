#pragma once
// Stop the cursor on the bar: the cursor sweeps from end to end, and a stop within 110 units of
// the bar is a hit. Every stop is a try: the cursor stands for a second, the bar jumps to a new
// place and the cursor sets off in a random direction. Four hits within five tries win; a fifth
// try without the fourth hit explodes.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/ui/bomb/defuse_panel.h"

namespace game {

class DefusePanelStopCursor : public DefusePanel {
  SF_TYPE(DefusePanelStopCursor)

  // In the panel's local units.
  static constexpr float kBarRange = 474;     // the bar's x is drawn within +-kBarRange
  static constexpr float kCursorRange = 584;  // the cursor turns at +-kCursorRange
  static constexpr float kCursorY = -66;
  static constexpr float kCursorSpeed = 700;  // units a second of game time
  static constexpr float kHitWindow = 110;    // a hit is strictly closer than this to the bar
  static constexpr int kHitsToWin = 4;
  static constexpr float kTryPause = 1;  // game seconds the cursor stands after a stop
  static constexpr float kBarMoveSeconds = 0.1f;

  std::vector<eng::Ref<eng::Image>> checkBoxes;  // one per hit needed
  int numberOfTry = 5;
  eng::Ref<eng::Transform> stopBar;
  eng::Ref<eng::Transform> cursor;
  eng::Ref<eng::Button> stopButton;
  int direction = 1;
  int tryIndex = 0;
  int progress = 0;
  bool stopping = false;

  template <class V>
  void Fields(V& v) {
    DefusePanel::Fields(v);
    v("checkBoxes", checkBoxes);
    v("numberOfTry", numberOfTry, eng::FieldFlag::NonNegative);
    v("stopBar", stopBar);
    v("cursor", cursor);
    v("stopButton", stopButton);
  }

  void Update() override;
  // The stop button.
  void Stop();

 protected:
  void SetUp() override;

 private:
  eng::Routine TryRoutine();
  void SetButton(bool pressable);
  eng::Tween barMove_;
};

}  // namespace game
