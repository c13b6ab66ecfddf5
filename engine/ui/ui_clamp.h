#pragma once
// Fractions that must stay in 0..1 (fill amounts, group alphas), including values read from data
// that never passed a setter. Not-a-number counts as 0, so a bad value can never reach a draw.
#include <cmath>

namespace eng {

inline float ClampUnit(float value) {
  if (std::isnan(value) || value <= 0.0f) return 0.0f;
  return value >= 1.0f ? 1.0f : value;
}

}  // namespace eng
