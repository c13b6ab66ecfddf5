/*
 * Serves both the showing and the typing pad. BlinkSequence starts a timed chain of flashes, while
 * ButtonClick gathers presses until there are as many as in sequenceIndexAns and then raises
 * doneInput. Enabling the pad restores the colours and empties the entry.
 */
#include "game/ui/bomb/keypad_box.h"

#include <utility>

#include "engine/core/named_ops.h"

namespace game {

namespace {

constexpr eng::Color kLit{0, 1, 0, 1};

}  // namespace

void KeypadBox::OnEnable() {
  for (const eng::Ref<eng::Image>& button : buttons) {
    if (eng::Image* picture = button.Get()) picture->SetColor(defaultColor);
  }
  sequenceIndexInput.clear();
}

eng::Image* KeypadBox::Button(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > buttons.size()) return nullptr;
  return buttons[static_cast<std::size_t>(number - 1)].Get();
}

void KeypadBox::ButtonClick(int index) {
  sequenceIndexInput.push_back(index);
  // For the answer 3, 7, 1 the first two presses end here and the third is judged.
  if (sequenceIndexInput.size() < sequenceIndexAns.size()) return;
  for (std::size_t i = 0; i < sequenceIndexAns.size(); ++i) {
    if (sequenceIndexInput[i] != sequenceIndexAns[i]) {
      doneInput.Raise(false);
      return;
    }
  }
  doneInput.Raise(true);
}

void KeypadBox::BlinkSequence(const std::vector<int>& sequence) { StartRoutine(Blinks(sequence)); }

// The sequence is taken by value because the routine outlives the call that started it.
eng::Routine KeypadBox::Blinks(std::vector<int> sequence) {
  for (const int number : sequence) {
    // Each flash runs on its own, so the 0.6 s step counts from start to start and leaves 0.2 s
    // dark, which keeps a repeated number readable as two blinks.
    StartRoutine(Blink(number));
    co_await eng::RealSeconds{kBlinkStep};
  }
}

eng::Routine KeypadBox::Blink(int number) {
  eng::Image* lit = Button(number);
  if (!lit) co_return;
  lit->SetColor(kLit);
  co_await eng::RealSeconds{kBlinkSeconds};
  if (eng::Image* button = Button(number)) button->SetColor(defaultColor);
}

}  // namespace game

SF_REGISTER(game::KeypadBox, "Game.KeypadBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::KeypadBox, eng::Component,
              eng::op("ButtonClick", &game::KeypadBox::ButtonClick))
