// A developer panel shown and hidden by its key.
#include "engine/ui/key_toggle.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class KeyToggleTest : public UiFixture {
 protected:
  // Each half of the press gets its own frame, so the toggle sees the key go down in one Step()
  // and up in the next. Clearing the hook afterwards keeps later steps from sending the key-up
  // again.
  void Press(Key key) {
    world().pollEvents = [key](World& w) { w.input().KeyDown(key); };
    Step();
    world().pollEvents = [key](World& w) { w.input().KeyUp(key); };
    Step();
    world().pollEvents = nullptr;
  }
};

TEST_F(KeyToggleTest, ItsKeyShowsAndHidesThePanelAndOtherKeysDoNot) {
  GameObject& panel = Widget("Panel", {960, 540}, {400, 300});
  panel.SetActive(false);
  KeyToggle& toggle = hud().AddComponent<KeyToggle>();
  toggle.key = "F2";
  toggle.Awake();
  // Set after Awake() here but before it in the next test, so the target has to be looked up when
  // the key is pressed.
  toggle.target = &panel;
  Press(Key::F3);
  EXPECT_FALSE(panel.activeSelf());
  Press(Key::F2);
  EXPECT_TRUE(panel.activeSelf());
  Press(Key::F2);
  EXPECT_FALSE(panel.activeSelf());
}

TEST_F(KeyToggleTest, AnUnknownKeyNameIsAnErrorAndTogglesNothing) {
  GameObject& panel = Widget("Panel", {960, 540}, {400, 300});
  KeyToggle& toggle = hud().AddComponent<KeyToggle>();
  toggle.key = "Eff2";
  toggle.target = &panel;
  toggle.Awake();
  EXPECT_TRUE(log().Contains("no key named \"Eff2\""));
  Press(Key::F2);
  EXPECT_TRUE(panel.activeSelf());
}

}  // namespace
}  // namespace eng::test
