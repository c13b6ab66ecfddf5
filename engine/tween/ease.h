#pragma once
// Easing curves: how a tween's progress (0 at its start, 1 at its end) maps onto the share of the
// way its value has come. Every curve starts at 0 and ends at 1; the back and elastic curves
// overshoot in between, so values briefly pass their ends.
#include <cstdint>

namespace eng {

enum class Ease : std::uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The eased share at progress t, exactly 0 at t <= 0 (and NaN) and exactly 1 at t >= 1. An unknown
// curve is linear.
float EaseValue(Ease ease, float t);

}  // namespace eng
