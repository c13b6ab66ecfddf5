// The clocks and the fixed-step accumulator.
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using TimeTest = WorldFixture;

// Copies what the clock reports from inside a fixed step, because the same reads give other
// answers once the frame is over. With several steps in a frame, the last one's values remain.
class FixedCounter : public Component {
 public:
  int steps = 0;
  float deltaSeen = 0;
  bool flagSeen = false;
  void FixedUpdate() override {
    ++steps;
    deltaSeen = Time::deltaTime(world());
    flagSeen = Time::inFixedTimeStep(world());
  }
};

TEST_F(TimeTest, FixedStepsFollowTheAccumulatorUpToTheCatchUpCap) {
  struct Case {
    float frameDelta;
    float timeScale;
    int expectedSteps;
  };
  // With the default fixed step of 0.02, a frame of 0.05 holds two steps and leaves 0.01. A frame
  // of 0.3 holds 15 but stops at 8. A frame of 1.0 is first cut to 0.3333, still 16 steps' worth,
  // so it also stops at 8. At scale 0.5, 0.1 becomes 0.05 of game time and gives two.
  const Case cases[] = {
      {0.01f, 1, 0},   {0.02f, 1, 1}, {0.05f, 1, 2},  // 0.01 carried over
      {0.3f, 1, 8},                                   // would be 15: capped
      {1.0f, 1, 8},                                   // the frame delta is capped first
      {0.1f, 0, 0},                                   // paused game time takes no steps
      {0.1f, 0.5f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.frameDelta << " at scale " << k.timeScale);
    // A new world for each case, so no remainder from the previous one adds to the accumulator.
    World fresh;
    auto& c = fresh.CreateGameObject("c").AddComponent<FixedCounter>();
    Time::SetTimeScale(fresh, k.timeScale);
    fresh.Step(k.frameDelta);
    EXPECT_EQ(c.steps, k.expectedSteps);
  }
}

TEST_F(TimeTest, CatchUpBacklogIsDroppedNotCarried) {
  auto& c = CreateObject("c").AddComponent<FixedCounter>();
  world().Step(0.3f);
  EXPECT_EQ(c.steps, 8);
  // This frame is worth exactly one step, so the total goes from 8 to 9. Had the 7 skipped steps
  // been kept, it would reach 16.
  world().Step(0.02f);
  EXPECT_EQ(c.steps, 9);  // not another burst of the 7 steps left behind
}

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedDelta) {
  auto& c = CreateObject("c").AddComponent<FixedCounter>();
  Time::SetFixedDeltaTime(world(), 0.01f);
  SetFrameDelta(0.05f);
  Step();
  // 0.05 of frame time over a fixed step of 0.01 gives five steps.
  EXPECT_EQ(c.steps, 5);
  EXPECT_FLOAT_EQ(c.deltaSeen, 0.01f);
  EXPECT_TRUE(c.flagSeen);
  // Outside the step the flag is off again and deltaTime is back to the frame's 0.05.
  EXPECT_FALSE(Time::inFixedTimeStep(world()));
  EXPECT_FLOAT_EQ(Time::deltaTime(world()), 0.05f);
}

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
  Time::SetTimeScale(world(), 0.5f);
  SetFrameDelta(0.1f);
  Step(10);
  // Ten frames of 0.1 add up to 1.0 unscaled and, at half speed, 0.5 scaled. The sums are compared
  // with a tolerance because repeated float addition rounds.
  EXPECT_NEAR(Time::time(world()), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(world()), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(world()), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(world()), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(world()), 0.1f);
  EXPECT_EQ(Time::frameCount(world()), 10);
  world().Step(2.0f);  // a hitch: game time sees the capped delta, the real clock all of it
  // Even the unscaled delta is cut to the maximum of 0.3333, while the real-time clock takes the
  // full 2.0 and goes from 1.0 to 3.0.
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(world()), 0.3333f);
  EXPECT_NEAR(Time::realtimeSinceStartup(world()), 3.0f, 1e-5f);
}

// The setters treat bad values differently: a negative scale is stored as 0, while a fixed delta
// of 0 is rejected with a logged message and the former 0.02 stays.
TEST_F(TimeTest, SettersRefuseNonsense) {
  Time::SetTimeScale(world(), -2);
  EXPECT_EQ(Time::timeScale(world()), 0.0f);
  Time::SetFixedDeltaTime(world(), 0);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(world()), 0.02f);
  EXPECT_TRUE(log().Contains("fixed delta time"));
  EXPECT_EQ(Time::targetFrameRate(world()), -1);
  Time::SetTargetFrameRate(world(), 50);
  EXPECT_EQ(Time::targetFrameRate(world()), 50);
}

// Two live worlds: each read and setter goes to the world it names.
TEST(Time, EachWorldKeepsItsOwnClocks) {
  World slow;
  World fast;
  Time::SetTimeScale(slow, 0.5f);
  Time::SetTargetFrameRate(slow, 30);
  Time::SetFixedDeltaTime(fast, 0.01f);
  // Without the raised maximum, the 0.5 frame below would be cut to 0.3333 and the fast world's
  // clocks would fall short.
  Time::SetMaximumDeltaTime(fast, 1.0f);
  slow.Step(0.1f);
  slow.Step(0.1f);
  fast.Step(0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(slow), 0.5f);
  EXPECT_FLOAT_EQ(Time::timeScale(fast), 1.0f);
  EXPECT_EQ(Time::targetFrameRate(slow), 30);
  EXPECT_EQ(Time::targetFrameRate(fast), -1);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(slow), 0.02f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(fast), 0.01f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(slow), 0.3333f);
  EXPECT_FLOAT_EQ(Time::maximumDeltaTime(fast), 1.0f);
  EXPECT_EQ(Time::frameCount(slow), 2);
  EXPECT_EQ(Time::frameCount(fast), 1);
  // Two frames of 0.1 at half speed make 0.1 of game time, against 0.2 unscaled.
  EXPECT_NEAR(Time::time(slow), 0.1f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(slow), 0.2f, 1e-5f);
  EXPECT_NEAR(Time::time(fast), 0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(slow), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(fast), 0.5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(slow), 0.2f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(fast), 0.5f, 1e-5f);
}

TEST(Layers, BuiltInNamesLookupsAndMasks) {
  World world;  // the names are its data set's
  EXPECT_EQ(Layers::NameToLayer(world, "Water"), 4);
  EXPECT_EQ(Layers::NameToLayer(world, "Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer(world, "Nope"), -1);
  EXPECT_EQ(Layers::NameToLayer(world, ""), -1);
  EXPECT_EQ(Layers::LayerToName(world, 5), "UI");
  EXPECT_EQ(Layers::LayerToName(world, 3), "");
  EXPECT_EQ(Layers::LayerToName(world, 32), "");
  Layers::Set(world, 9, "Enemy");
  // Enemy sets bit 9 (512) and Default bit 0 (1), which makes 513; the unknown name adds no bit.
  EXPECT_EQ(Layers::GetMask(world, {"Enemy", "Default", "Unknown"}), (1u << 9) | 1u);
  {
    // There is no fixture here, so the test captures the log itself, just around the call that
    // must be refused.
    LogCapture capture;
    Layers::Set(world, 40, "Bad");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  }
  Layers::Reset(world);
  EXPECT_EQ(Layers::NameToLayer(world, "Enemy"), -1);
}

}  // namespace
}  // namespace eng::test
