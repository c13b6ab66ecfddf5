#pragma once
// Two breathing-scale loops for buttons that want to be pressed: Jiggle chains two linear scale
// tweens on game time, and UIEffectUtils::Jiggle runs on real time so it breathes on while the
// game is paused. Both run while their element is shown.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"

namespace game {

class Jiggle : public eng::Component {
  SF_TYPE(Jiggle)

  float time = 0.5f;
  float deltaSize = 0.1f;
  eng::Tween shrink;
  eng::Tween expand;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("deltaSize", deltaSize);
  }

  void Shrink();
  void Expand();

  void OnEnable() override;
  void OnDisable() override;
};

namespace UIEffectUtils {

class Jiggle : public eng::Component {
  SF_TYPE(Jiggle)

  static constexpr float kFirstWait = 0.5f;
  static constexpr float kHalfSeconds = 0.5f;
  static constexpr float kGrownScale = 1.1f;

  float delay = 0;

  template <class V>
  void Fields(V& v) {
    v("delay", delay);
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  eng::Routine Breathe();
  eng::Tween pulse_;
};

}  // namespace UIEffectUtils
}  // namespace game
