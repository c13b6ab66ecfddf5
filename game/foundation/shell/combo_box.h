#pragma once
// The HUD combo counter: "x" and the count, growing with the count and coloured by tier; it pops
// on each hit and shrinks away when the combo ends.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/tween/tween.h"

namespace eng {
class Text;
}

namespace game {

class ComboBox : public eng::Component {
  SF_TYPE(ComboBox)

  static constexpr int kBaseFontSize = 90;
  static constexpr int kFontSizePerHit = 5;
  static constexpr int kMaxFontSize = 200;
  static constexpr float kCloseSeconds = 0.5f;
  static constexpr float kPopSeconds = 0.15f;
  static constexpr float kPopScale = 1.3f;

  eng::Ref<eng::Text> label;
  // Tier colours: tierColors[i] from the count tierStarts[i] on (both ascending, same length); a
  // count below the first tier keeps the colour it had.
  std::vector<int> tierStarts{0, 4, 8, 12, 16, 20};
  std::vector<eng::Color> tierColors;

  template <class V>
  void Fields(V& v) {
    v("label", label);
    v("tierStarts", tierStarts);
    v("tierColors", tierColors);
  }

  void Awake() override;
  void ShowCombo(int combo);
  void Close();

  bool closing() const { return closing_; }
  int shownCombo() const { return shown_; }
  static int FontSizeFor(int combo);

 private:
  eng::Color TierColor(int combo) const;
  void Pop();

  eng::Tween pop_;
  bool closing_ = false;
  int shown_ = 0;
  std::string text_;
};

}  // namespace game
