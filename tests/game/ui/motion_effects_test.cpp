// The UI's motion effects: fades, the wobble and the two breathing loops, in play and paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/black_screen_activator.h"
#include "game/ui/jiggle.h"
#include "game/ui/ui_fade_up.h"
#include "game/ui/ui_shake.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Runs the UI's fade, shake and breathing components frame by frame and reads back the alpha,
// rotation and scale they leave on their elements. A test fixes the frame length, gets an inactive
// object from Element, adds and sets up the component, and activates the object to start the
// effect. Stepping the world then moves the effect on, and time->pause separates effects on game
// time from those on real time.
class MotionEffectsTest : public UiFixture {
 protected:
  eng::GameObject& Element(const char* name) {
    eng::GameObject& o = CreateObject(name, canvas);
    o.SetActive(false);
    o.AddComponent<eng::RectTransform>();
    return o;
  }
};

TEST_F(MotionEffectsTest, AFadeBorrowsACanvasGroupAndGivesItBack) {
  SetFrameDelta(0.1f);
  struct Case {
    bool ownGroup;
    bool realTime;
    bool paused;
  };
  // The clock is paused only in the real-time cases, as a game-time fade would not move under it.
  const Case cases[] = {
      {false, false, false}, {true, false, false}, {false, true, true}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ownGroup) + std::to_string(c.realTime) +
                 std::to_string(c.paused));
    time->pause = c.paused;
    eng::GameObject& o = Element("Panel");
    if (c.ownGroup) o.AddComponent<eng::CanvasGroup>();
    UIFadeUp& fade = o.AddComponent<UIFadeUp>();
    fade.time = 0.5f;
    fade.ignoreTimescale = c.realTime;
    o.SetActive(true);
    ASSERT_NE(o.GetComponent<eng::CanvasGroup>(), nullptr);
    EXPECT_EQ(o.GetComponent<eng::CanvasGroup>()->alpha(), 0);
    // Seven frames of 0.1 s outlast the 0.5 s fade by two, so it has ended before the group is
    // looked for.
    StepSeconds(0.7f);
    EXPECT_EQ(o.GetComponent<eng::CanvasGroup>() != nullptr, c.ownGroup) << "group left behind";
    if (c.ownGroup) {
      EXPECT_EQ(o.GetComponent<eng::CanvasGroup>()->alpha(), 1);
    }
    fade.Close();
    // Close only begins the fade out: the object must stay active to be seen fading, and goes
    // inactive at the end.
    EXPECT_TRUE(o.activeSelf());
    StepSeconds(0.7f);
    EXPECT_FALSE(o.activeSelf()) << "closing hides the element once faded";
    EXPECT_EQ(o.GetComponent<eng::CanvasGroup>() != nullptr, c.ownGroup);
  }
}

TEST_F(MotionEffectsTest, AGameTimeFadeWaitsOutAPause) {
  SetFrameDelta(0.1f);
  time->pause = true;
  Step();  // the pause holds the clock from the next frame on
  eng::GameObject& o = Element("Panel");
  o.AddComponent<UIFadeUp>().time = 0.5f;
  o.SetActive(true);
  StepSeconds(1.0f);
  ASSERT_NE(o.GetComponent<eng::CanvasGroup>(), nullptr);
  EXPECT_EQ(o.GetComponent<eng::CanvasGroup>()->alpha(), 0);
  time->pause = false;
  StepSeconds(0.8f);
  EXPECT_EQ(o.GetComponent<eng::CanvasGroup>(), nullptr);
}

TEST_F(MotionEffectsTest, ShakingElementsWobbleAtDifferentTimesAndComeHome) {
  SetFrameDelta(0.05f);
  std::vector<UIShake*> shakes;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject& o = Element("Shaker");
    shakes.push_back(&o.AddComponent<UIShake>());
    o.SetActive(true);
  }
  Step();
  std::vector<float> timers;
  for (const UIShake* s : shakes) timers.push_back(s->timer);
  std::sort(timers.begin(), timers.end());
  // Sorting puts equal timers side by side, so this one search proves that all four differ.
  EXPECT_EQ(std::adjacent_find(timers.begin(), timers.end()), timers.end())
      << "two wobbles in step";
  // Within the interval each rocks once, and rests square again.
  std::vector<float> widest(shakes.size(), 0);
  for (int frame = 0; frame < 45; ++frame) {
    Step();
    for (std::size_t i = 0; i < shakes.size(); ++i) {
      const eng::Vec3 euler = shakes[i]->transform().localRotation().EulerAngles();
      // Angles read as 0 to 360, so a tilt of -10 comes back as 350; 360 - 350 gives 10, and both
      // directions count alike.
      const float z = euler.z > 180 ? 360 - euler.z : euler.z;
      widest[i] = std::max(widest[i], z);
    }
  }
  for (std::size_t i = 0; i < shakes.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(widest[i], 10, 0.5f);
  }
  StepSeconds(0.8f);  // the last wobble's eighth rock brings each one home
  for (const UIShake* s : shakes) {
    if (s->timer > 0.8f) {
      EXPECT_NEAR(s->transform().localRotation().EulerAngles().z, 0, 0.5f);
    }
  }
}

TEST_F(MotionEffectsTest, TheTweenChainBreathesOnGameTimeAndStopsWhenHidden) {
  SetFrameDelta(0.05f);
  eng::GameObject& o = Element("Button");
  Jiggle& jiggle = o.AddComponent<Jiggle>();
  // Set to 3 beforehand, so the 1 read after activation can only come from the effect itself.
  o.transform().SetLocalScale(eng::Vec3::one * 3);
  o.SetActive(true);
  EXPECT_EQ(o.transform().localScale().x, 1) << "starts from its own size";
  const auto range = [&](float seconds) {
    float low = 10, high = 0;
    for (float t = 0; t < seconds; t += frameDelta()) {
      Step();
      low = std::min(low, o.transform().localScale().x);
      high = std::max(high, o.transform().localScale().x);
    }
    return std::pair{low, high};
  };
  const auto [low, high] = range(2.1f);
  EXPECT_NEAR(low, 0.9f, 0.011f);
  EXPECT_NEAR(high, 1.1f, 0.011f);
  time->pause = true;
  // The pause takes a frame to reach the clock; a scale read before that could still change.
  Step();
  const float held = o.transform().localScale().x;
  const auto [pausedLow, pausedHigh] = range(0.5f);
  EXPECT_EQ(pausedLow, held) << "game time stands still";
  EXPECT_EQ(pausedHigh, held);
  time->pause = false;
  // The pause is lifted first, so the stopped tweens are down to hiding alone.
  o.SetActive(false);
  EXPECT_FALSE(jiggle.shrink.IsActive());
  EXPECT_FALSE(jiggle.expand.IsActive());
}

TEST_F(MotionEffectsTest, TheRealTimeBreathingGoesOnWhilePaused) {
  SetFrameDelta(0.05f);
  time->pause = true;
  eng::GameObject& o = Element("Button");
  o.AddComponent<UIEffectUtils::Jiggle>().delay = 0.5f;
  o.SetActive(true);
  // 0.95 s ends just short of the 0.5 s delay plus the half second's wait, so the scale must still
  // be exactly 1.
  StepSeconds(0.95f);
  EXPECT_EQ(o.transform().localScale().x, 1) << "waits its delay and half a second";
  // Out to 1.1 and back each second, twice over.
  float low = 10, high = 0;
  int peaks = 0;
  bool rising = true;
  float last = 1;
  // 44 frames of 0.05 s run from 0.95 s to about 3.15 s. Breathing starts at 1.0 s, so two full
  // cycles fit and the third has begun to rise but not turned.
  for (int frame = 0; frame < 44; ++frame) {
    Step();
    const float x = o.transform().localScale().x;
    low = std::min(low, x);
    high = std::max(high, x);
    // A peak is counted on the first falling frame after a rise: 1.08, 1.10, 1.09 counts once, at
    // 1.09. Further falls add nothing, because rising is false by then.
    if (rising && x < last) ++peaks;
    rising = x >= last;
    last = x;
  }
  EXPECT_NEAR(high, 1.1f, 0.01f);
  EXPECT_NEAR(low, 1.0f, 0.01f);
  EXPECT_EQ(peaks, 2);
  o.SetActive(false);
  const float held = o.transform().localScale().x;
  // Shown and hidden again with no frame between, so the loop started by the second showing has to
  // stop as well.
  o.SetActive(true);
  o.SetActive(false);
  StepSeconds(1.0f);
  EXPECT_EQ(o.transform().localScale().x, held) << "hidden, it stops";
}

TEST_F(MotionEffectsTest, ShowingAnActivatorPlaysTheBlackFadeEachTime) {
  SetFrameDelta(0.05f);
  eng::CanvasGroup& black = CreateObject("BlackPanel", canvas).AddComponent<eng::CanvasGroup>();
  black.SetAlpha(0);
  shell->blackPanel = &black;
  eng::GameObject& o = Element("Panel");
  o.AddComponent<BlackScreenActivator>();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    o.SetActive(true);
    // At 0.3 s the panel must be black; 0.8 s later, 1.1 s in, it must be clear again.
    StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(black.alpha(), 1) << "faded to black";
    StepSeconds(0.8f);
    EXPECT_FLOAT_EQ(black.alpha(), 0) << "and back after 0.6 s";
    o.SetActive(false);
  }
}

}  // namespace
}  // namespace game::test
