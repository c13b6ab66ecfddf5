#pragma once
// The dark overlay of a step tutorial: it covers the screen and swallows every tap that does not
// land on the lifted button, carries the hand that points at that button and the skip button.
// Whenever the lifted button changes the hand blinks out for half a second of real time (it runs
// while the game is paused), then follows the button every frame.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace game {

class TutorialBlackPanel : public eng::Component {
  SF_TYPE(TutorialBlackPanel)

  static constexpr float kHandBlinkSeconds = 0.5f;  // real seconds

  eng::Ref<eng::Transform> hand;
  eng::Ref<eng::Transform> button;      // set by the tutorial
  eng::Ref<eng::Transform> currentBtn;  // what the hand follows
  eng::Ref<eng::GameObject> currentTutorial;

  template <class V>
  void Fields(V& v) {
    v("hand", hand);
    v("button", button);
    v("currentBtn", currentBtn);
    v("currentTutorial", currentTutorial);
  }

  // Shown again, the hand blinks in on the next button even when it is the one it left.
  void OnEnable() override;
  void Update() override;
  // The skip button: the tutorial ends as if completed.
  void SkipTutorial();

 private:
  eng::Routine BlinkHand();
  eng::RoutineHandle blink_;
};

}  // namespace game
