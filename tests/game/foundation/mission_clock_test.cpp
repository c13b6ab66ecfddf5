// The mission clock on the HUD: whole seconds as minutes and seconds, hidden by the empty text
// (and by text that is no whole number, rather than showing a wrong time).
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

class MissionClockTest : public eng::test::WorldFixture {
 protected:
  MissionClockTest() {
    shell = &CreateObject("HUD").AddComponent<SceneUIManager>();
    bar = &CreateObject("ClockBar");
    bar->SetActive(false);
    text = &CreateObject("Time", bar).AddComponent<eng::Text>();
    shell->clockBar = bar;
    shell->clockText = text;
  }
  SceneUIManager* shell = nullptr;
  eng::GameObject* bar = nullptr;
  eng::Text* text = nullptr;
};

TEST_F(MissionClockTest, SecondsShowAsMinutesAndSeconds) {
  struct Case {
    const char* seconds;
    bool shown;
    const char* reads;  // the text left on the clock
  };
  for (const Case& c :
       {Case{"125", true, "02:05"}, Case{"3600", true, "60:00"}, Case{"59", true, "00:59"},
        Case{"0", true, "00:00"}, Case{"-3", true, "00:00"}, Case{"", false, "00:00"},
        Case{"12.5", false, "00:00"}, Case{"soon", false, "00:00"}}) {
    SCOPED_TRACE(c.seconds);
    shell->UpdateTimer(c.seconds);
    EXPECT_EQ(bar->activeSelf(), c.shown);
    EXPECT_EQ(text->text(), c.reads);
  }
}

}  // namespace
}  // namespace game::test
