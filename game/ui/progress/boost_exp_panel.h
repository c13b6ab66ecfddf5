#pragma once
// The EXP booster: a rewarded video buys ten minutes of EXP gains at one and a half times, and
// the countdown shows while it lasts. Watching again restarts the ten minutes.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class BoostExpPanel : public eng::Component {
  SF_TYPE(BoostExpPanel)

  static constexpr const char* kPlacement = "RW_EXP_BOOSTER";
  static constexpr float kMultiplier = 1.5f;
  static constexpr float kSeconds = 600;

  eng::Ref<eng::Text> timer;  // its parent is the countdown display

  template <class V>
  void Fields(V& v) {
    v("timer", timer);
  }

  void Update() override;
  // The booster button.
  void BoostExp();

  // "mm:ss" of the whole seconds left.
  static std::string Countdown(float secondsLeft);
};

}  // namespace game
