/*
 * Runs fade, fill and tint tweens against UI widgets and reads back the fields they write. Time
 * moves only through Step, 0.1 s a frame, so expected values follow from counting steps. Refused
 * tweens come back inactive and leave an error in the fixture's log, which the last two tests
 * count.
 */
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "tests/engine/tween/test_widgets.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class WidgetTweenTest : public WorldFixture {
 protected:
  WidgetTweenTest() { SetFrameDelta(0.1f); }
};

TEST_F(WidgetTweenTest, FadesFillsAndTintsThroughTheRegisteredChannels) {
  GameObject& hud = CreateObject("hud");
  Bar& bar = hud.AddComponent<Bar>();  // alpha and colour come from its base, fill from itself
  Group& group = hud.AddComponent<Group>();
  bar.fill = 0;
  Tween::Fade(bar, 0.0f, 0.2f).SetEase(Ease::Linear);
  Tween::Fill(bar, 0.8f, 0.2f).SetEase(Ease::Linear);
  Tween::Fade(group, 0.5f, 0.2f).SetEase(Ease::Linear);
  Step();
  // One step is half of each 0.2 s tween: alpha 1 to 0 gives 0.5, fill 0 to 0.8 gives 0.4, and the
  // group's 1 to 0.5 gives 0.75.
  EXPECT_NEAR(bar.color.a, 0.5f, 1e-5f);
  EXPECT_NEAR(bar.fill, 0.4f, 1e-5f);
  EXPECT_NEAR(group.alpha, 0.75f, 1e-5f);
  // This step ends the fade, so it no longer writes alpha when the tint starts.
  Step();
  Tween::Tint(bar, Color::red, 0.1f);
  Step();
  EXPECT_EQ(bar.color, Color::red);  // the tint brings its alpha along
  EXPECT_EQ(bar.fill, 0.8f);
}

TEST_F(WidgetTweenTest, AWidgetWithoutTheChannelIsAnErrorAndGetsNoTween) {
  GameObject& hud = CreateObject("hud");
  Panel& panel = hud.AddComponent<Panel>();
  Plain& plain = hud.AddComponent<Plain>();
  EXPECT_FALSE(Tween::Fill(panel, 1, 0.1f).IsActive());
  EXPECT_FALSE(Tween::Fade(plain, 0, 0.1f).IsActive());
  EXPECT_FALSE(Tween::Tint(plain, Color::red, 0.1f).IsActive());
  EXPECT_EQ(log().Count(LogLevel::Error), 3);
  EXPECT_TRUE(log().Contains("Test.Panel on \"hud\" has no fill amount"));
}

TEST_F(WidgetTweenTest, AWidgetTweenDiesWithTheWidget) {
  GameObject& hud = CreateObject("hud");
  Group& group = hud.AddComponent<Group>();
  Tween fade = Tween::Fade(group, 0, 1);
  world().DestroyImmediate(group);
  EXPECT_FALSE(fade.IsActive());
  Step(12);  // a write through the dead widget would be a use after free under the sanitizers
  EXPECT_EQ(log().Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace eng::test
