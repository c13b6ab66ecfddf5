/*
 * Formats a time left as clock text by clamping the seconds, dropping the fraction and splitting
 * the rest.
 */
#include "game/ui/research/research_clock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game {

std::string ResearchClock(float seconds) {
  // Caps huge or infinite input so that the cast to long long stays in range.
  constexpr double kLongest = 1e10;
  // Written so that NaN reads as nothing left.
  const double left = seconds > 0 ? std::min(static_cast<double>(seconds), kLongest) : 0.0;
  const auto whole = static_cast<long long>(std::floor(left));
  // 90061 seconds give 25 % 24 = 1 hour, 1501 % 60 = 1 minute and 1 second: "01:01:01".
  const long long hours = whole / 3600 % 24;
  const long long minutes = whole / 60 % 60;
  const long long secs = whole % 60;
  char out[16];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", hours, minutes, secs);
  return out;
}

}  // namespace game
