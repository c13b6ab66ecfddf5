/*
 * Steps a bar's fill toward its target, capped so that a long frame cannot overshoot: 0.2 toward
 * 1.0 over 0.02 s gives 0.36.
 */
#include "game/ui/bar_motion.h"

#include <algorithm>
#include <cmath>

namespace game {

float ApproachFill(float fill, float target, float realDelta, bool snap) {
  if (std::fabs(target - fill) > kBarSnap) {
    return fill + (target - fill) * std::min(1.0f, kBarRate * realDelta);
  }
  // Without snap, a fill this close stays where it is.
  return snap ? target : fill;
}

}  // namespace game
