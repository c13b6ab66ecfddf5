/*
 * Returns the first timing problem found as text, or an empty string when there is none.
 */
#include "engine/anim/transition_timing.h"

namespace eng {

std::string TransitionTiming::TimingProblem() const {
  if (!(fadeDuration >= 0) || !std::isfinite(fadeDuration)) {
    return "fadeDuration must be 0 or more seconds";
  }
  if (!std::isfinite(speed)) return "speed must be a finite number";
  // NaN passes here, since it is kContinue.
  if (std::isinf(normalizedStartTime)) return "normalizedStartTime must be finite";
  return {};
}

}  // namespace eng
