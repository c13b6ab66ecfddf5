#pragma once
// A hint on the HUD: once switched on it stays for showSeconds of real time (it is read in slow
// motion too) and then hides itself. With a seenKey it is remembered as seen after showing its
// full time, and switching it on again hides it at once, so a move that switches it on every
// frame shows it only the first time.
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class TutorialHint : public eng::Component {
  SF_TYPE(TutorialHint)

  std::string seenKey;  // empty: the hint shows every time it is switched on
  float showSeconds = 3;

  template <class V>
  void Fields(V& v) {
    v("seenKey", seenKey);
    v("showSeconds", showSeconds);
  }

  void OnEnable() override;
  void Update() override;

  bool Seen() const;

 private:
  float shownFor_ = 0;
};

}  // namespace game
