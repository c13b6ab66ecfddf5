#pragma once
// The dialogue box of the talking missions' tests: it records the lines shown, whether it is
// open, and taps like the player would.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/missions/mission_records.h"

namespace game::test {

class FakeDialogueBox : public eng::Component, public IDialogueBox {
  SF_TYPE(FakeDialogueBox)
 public:
  void ShowDialog(const Conversation& c) override {
    lines.push_back(c.dialog);
    open = true;
  }
  void HideDialog() override { open = false; }
  eng::Event<>& DialogClick() override { return click; }
  void Tap() { click.Raise(); }
  eng::Event<> click;
  std::vector<std::string> lines;
  bool open = false;
};

}  // namespace game::test
