#pragma once
// A pad of nine buttons (position k is the button numbered k + 1). One pad blinks the answer,
// the other takes the entry: once the entry is as long as the answer it is compared position by
// position and doneInput tells whether it matched.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/math/color.h"
#include "engine/ui/image.h"

namespace game {

class KeypadBox : public eng::Component {
  SF_TYPE(KeypadBox)

  static constexpr float kBlinkSeconds = 0.4f;  // real time a button stays lit
  static constexpr float kBlinkStep = 0.6f;     // real time from one blink to the next

  std::vector<eng::Ref<eng::Image>> buttons;
  eng::Color defaultColor{1, 1, 1, 1};
  std::vector<int> sequenceIndexAns;    // the answer
  eng::Event<bool> doneInput;           // true for a correct entry
  std::vector<int> sequenceIndexInput;  // the entry so far

  template <class V>
  void Fields(V& v) {
    v("buttons", buttons);
    v("defaultColor", defaultColor);
  }

  void OnEnable() override;
  // The buttons, each passing its number 1 to 9.
  void ButtonClick(int index);
  void BlinkSequence(const std::vector<int>& sequence);

 private:
  eng::Routine Blinks(std::vector<int> sequence);
  eng::Routine Blink(int number);
  eng::Image* Button(int number) const;
};

}  // namespace game
