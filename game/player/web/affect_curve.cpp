/*
 * Samples a piecewise linear weight curve and reports keys that would break the sampling, which
 * relies on rising positions.
 */
#include "game/player/web/affect_curve.h"

#include <cmath>

namespace game {

// For keys (0, 0), (0.5, 1), (1, 0), a t of 0.25 lies halfway along the first piece and gives 0.5.
float AffectCurve::Evaluate(float t) const {
  if (keys.empty()) return 1;
  if (t <= keys.front().x) return keys.front().y;
  if (t >= keys.back().x) return keys.back().y;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const eng::Vec2& a = keys[i - 1];
    const eng::Vec2& b = keys[i];
    if (t > b.x) continue;
    const float span = b.x - a.x;
    return span > 0 ? a.y + (b.y - a.y) * ((t - a.x) / span) : b.y;
  }
  return keys.back().y;
}

std::string AffectCurve::Problem() const {
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (!std::isfinite(keys[i].x) || !std::isfinite(keys[i].y)) {
      return "affect curve key " + std::to_string(i) + " is not a finite number";
    }
    // Equal positions pass and make a step.
    if (i > 0 && keys[i].x < keys[i - 1].x) {
      return "affect curve keys must rise in position (key " + std::to_string(i) + ")";
    }
  }
  return {};
}

}  // namespace game
