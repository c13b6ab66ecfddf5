/*
 * Draws a random sequence, gives it to the input pad as the answer and has the answer pad blink it
 * after a delay. The input pad's doneInput event brings the verdict to DoneInput, which ends the
 * attempt.
 */
#include "game/ui/bomb/defuse_panel_keypad.h"

#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "game/ui/bomb/defuse_bomb_ui.h"  // the panel's widget, read when its fields load

namespace game {

void DefusePanelKeypad::SetUp() {
  std::vector<int> sequence;
  for (int i = 0; i < hardness; ++i) sequence.push_back(world().random().Range(1, 10));
  OnDisable();  // never two handlers on one pad
  if (KeypadBox* pad = inputBox.Get()) {
    pad->sequenceIndexAns = sequence;
    listening_ = pad;
    // The handler holds a Ref rather than a bare pointer, so it can check that the panel still
    // exists.
    const eng::Ref<DefusePanelKeypad> self = this;
    doneToken_ = pad->doneInput.Add([self](bool success) {
      if (DefusePanelKeypad* panel = self.Get()) panel->DoneInput(success);
    });
  }
  StartRoutine(BlinkLater(std::move(sequence)));
}

void DefusePanelKeypad::OnDisable() {
  // Removes the handler from the pad it was added to, even if inputBox has changed; token 0 means
  // none was added.
  if (KeypadBox* pad = listening_.Get(); pad && doneToken_ != 0) pad->doneInput.Remove(doneToken_);
  doneToken_ = 0;
  listening_.Reset();
}

// Taken by value: the routine outlives SetUp's local list while it waits.
eng::Routine DefusePanelKeypad::BlinkLater(std::vector<int> sequence) {
  co_await eng::RealSeconds{kBlinkDelay};
  if (KeypadBox* pad = ansBox.Get()) pad->BlinkSequence(sequence);
}

void DefusePanelKeypad::DoneInput(bool success) {
  if (success) {
    Succeed();
  } else {
    Explode();
  }
}

}  // namespace game

SF_REGISTER(game::DefusePanelKeypad, "Game.DefusePanelKeypad", SF_BASES(game::DefusePanel));
