#pragma once
// What every transition says about how its state starts: the cross-fade from what the layer was
// playing, the playback speed, and where in the clip to start. A start time of NaN (the default)
// lets a state that is already on the layer go on from where it is; a fresh state starts at 0.
#include <cmath>
#include <limits>
#include <string>

namespace eng {

struct TransitionTiming {
  static constexpr float kContinue = std::numeric_limits<float>::quiet_NaN();

  float fadeDuration = 0.25f;  // seconds; 0 cuts at once
  float speed = 1;             // negative plays backwards
  float normalizedStartTime = kContinue;

  template <class V>
  void Fields(V& v) {
    v("fadeDuration", fadeDuration);
    v("speed", speed);
    v("normalizedStartTime", normalizedStartTime);
  }

  bool HasStartTime() const { return !std::isnan(normalizedStartTime); }
  std::string TimingProblem() const;
};

}  // namespace eng
