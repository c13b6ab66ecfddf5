#include "game/hud/readiness.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/ui/text.h"

namespace game {

float CooldownFill(float coolDown, float currentCooldown, float divisor) {
  const float full = coolDown / (divisor > 0 ? divisor : 1.0f);
  if (!(full > 0) || !std::isfinite(full)) return 1;
  // Written so a NaN left counts as none, as a negative one does, and the fill stays a number.
  const float left = currentCooldown > 0 ? currentCooldown : 0.0f;
  return std::clamp((full - left) / full, 0.0f, 1.0f);
}

void WholeNumberLabel::Show(eng::Text& text, float value) {
  // Beyond this a float has no fractional part worth rounding, and llround stays defined.
  constexpr float kLimit = 1e15f;
  const float bounded = std::isfinite(value) ? std::clamp(value, -kLimit, kLimit) : 0.0f;
  const long long whole = std::llround(bounded);
  if (whole == shown_) return;
  shown_ = whole;
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, whole);
  buffer_.assign(digits, result.ptr);
  text.SetText(buffer_);
}

}  // namespace game
