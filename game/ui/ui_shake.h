#pragma once
// A periodic wobble: every interval seconds the element rocks about its z axis, and with
// scaleParent its parent pulses. Each element starts its count at a random point, so a screen of
// them does not wobble in step.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class UIShake : public eng::Component {
  SF_TYPE(UIShake)

  static constexpr float kRockSeconds = 0.1f;
  static constexpr float kPulseScale = 1.15f;
  static constexpr float kPulseSeconds = 0.5f;

  float interval = 2;
  float intensity = 10;
  bool scaleParent = false;
  float timer = 0;

  template <class V>
  void Fields(V& v) {
    v("interval", interval);
    v("intensity", intensity);
    v("scaleParent", scaleParent);
  }

  void Start() override;
  void Update() override;

 private:
  void Wobble();
};

}  // namespace game
