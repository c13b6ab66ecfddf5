/*
 * Turns a mixer's parameter into child weights, along a line or over a plane. Both functions clear
 * the whole output first, use only as many children as both spans hold, and leave zeros when there
 * are none. Both divide by gaps between children, so thresholds must rise and points must differ.
 */
#include "engine/anim/mixer_weights.h"

#include <algorithm>
#include <cstddef>

#include "engine/math/mathf.h"

namespace eng {

void LinearMixerWeights(std::span<const float> thresholds, float parameter,
                        std::span<float> weights) {
  const std::size_t n = std::min(thresholds.size(), weights.size());
  std::fill(weights.begin(), weights.end(), 0.0f);
  if (n == 0) return;
  if (parameter <= thresholds[0]) {
    weights[0] = 1;
    return;
  }
  for (std::size_t i = 1; i < n; ++i) {
    if (parameter <= thresholds[i]) {
      // With thresholds -45, 0, 45 and parameter 9, i is 2 and t = 9 / 45 = 0.2, giving weights 0,
      // 0.8, 0.2.
      const float t = (parameter - thresholds[i - 1]) / (thresholds[i] - thresholds[i - 1]);
      weights[i] = t;
      weights[i - 1] = 1 - t;
      return;
    }
  }
  // Beyond the last threshold; a NaN parameter also ends here because its comparisons all fail.
  weights[n - 1] = 1;
}

void CartesianMixerWeights(std::span<const Vec2> positions, Vec2 parameter,
                           std::span<float> weights) {
  const std::size_t n = std::min(positions.size(), weights.size());
  std::fill(weights.begin(), weights.end(), 0.0f);
  if (n == 0) return;
  float total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 toParameter = parameter - positions[i];
    float w = 1;
    for (std::size_t j = 0; j < n && w > 0; ++j) {
      if (j == i) continue;
      const Vec2 toOther = positions[j] - positions[i];
      // The quotient is how far the parameter has gone from child i towards child j. With points
      // (0, 0) and (1, 0) and parameter (0.25, 0), the children get 0.75 and 0.25.
      w = std::min(w, Mathf::Clamp01(1 - Vec2::Dot(toParameter, toOther) / toOther.SqrMagnitude()));
    }
    weights[i] = w;
    total += w;
  }
  if (total > 0) {
    for (std::size_t i = 0; i < n; ++i) weights[i] /= total;
    return;
  }
  // The bands always leave some child with influence; should rounding say otherwise, the nearest
  // child takes it all rather than nobody.
  std::size_t nearest = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if ((parameter - positions[i]).SqrMagnitude() <
        (parameter - positions[nearest]).SqrMagnitude()) {
      nearest = i;
    }
  }
  weights[nearest] = 1;
}

}  // namespace eng
