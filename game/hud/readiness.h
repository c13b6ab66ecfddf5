#pragma once
// How ready a skill or gadget is, as the HUD buttons show it: a fill from 0 (just used) to 1
// (ready), and a whole-number label that is rewritten only when its number changes, so a button
// showing a countdown every frame builds no strings.
#include <string>

namespace eng {
class Text;
}

namespace game {

// Readiness of a cooldown that started at coolDown divided by the worn skin's divisor. A full
// cooldown of 0 (or one that is not a number) is always ready rather than a division by zero.
float CooldownFill(float coolDown, float currentCooldown, float divisor);

class WholeNumberLabel {
 public:
  // Shows value rounded to the nearest whole number (halves away from zero).
  void Show(eng::Text& text, float value);
  // The next Show writes the text again (someone else may have changed it).
  void Forget() { shown_ = kNothing; }

 private:
  static constexpr long long kNothing = -(1LL << 62);
  long long shown_ = kNothing;
  std::string buffer_;
};

}  // namespace game
