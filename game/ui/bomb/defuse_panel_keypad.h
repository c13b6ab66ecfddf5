#pragma once
// Repeat the keypad: half a second after the panel shows, one pad blinks a sequence of hardness
// numbers from 1 to 9; the player types it on the other pad. A correct entry succeeds, a wrong
// one explodes, judged once the entry is complete.
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/ui/bomb/defuse_panel.h"
#include "game/ui/bomb/keypad_box.h"

namespace game {

class DefusePanelKeypad : public DefusePanel {
  SF_TYPE(DefusePanelKeypad)

  static constexpr float kBlinkDelay = 0.5f;  // real seconds

  int hardness = 5;
  eng::Ref<KeypadBox> ansBox;    // shows the sequence
  eng::Ref<KeypadBox> inputBox;  // takes the entry

  template <class V>
  void Fields(V& v) {
    DefusePanel::Fields(v);
    v("hardness", hardness, eng::FieldFlag::NonNegative);
    v("ansBox", ansBox);
    v("inputBox", inputBox);
  }

  void OnDisable() override;
  void DoneInput(bool success);

 protected:
  void SetUp() override;

 private:
  eng::Routine BlinkLater(std::vector<int> sequence);
  eng::Ref<KeypadBox> listening_;
  eng::EventToken doneToken_ = 0;
};

}  // namespace game
