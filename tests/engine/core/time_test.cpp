// The clocks and the fixed-step accumulator.
#include "engine/core/time.h"

#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

using TimeTest = WorldFixture;

class FixedCounter : public Component {
 public:
  int steps = 0;
  float deltaSeen = 0;
  bool flagSeen = false;
  void FixedUpdate() override {
    ++steps;
    deltaSeen = Time::deltaTime();
    flagSeen = Time::inFixedTimeStep();
  }
};

TEST_F(TimeTest, FixedStepsFollowTheAccumulatorUpToTheCatchUpCap) {
  struct Case {
    float frameDelta;
    float timeScale;
    int expectedSteps;
  };
  const Case cases[] = {
      {0.01f, 1, 0},   {0.02f, 1, 1}, {0.05f, 1, 2},  // 0.01 carried over
      {0.3f, 1, 8},                                   // would be 15: capped
      {1.0f, 1, 8},                                   // the frame delta is capped first
      {0.1f, 0, 0},                                   // paused game time takes no steps
      {0.1f, 0.5f, 2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.frameDelta << " at scale " << k.timeScale);
    World fresh;
    auto& c = fresh.CreateGameObject("c").AddComponent<FixedCounter>();
    Time::SetTimeScale(k.timeScale);
    fresh.Step(k.frameDelta);
    EXPECT_EQ(c.steps, k.expectedSteps);
    world().MakeCurrent();
  }
}

TEST_F(TimeTest, CatchUpBacklogIsDroppedNotCarried) {
  auto& c = CreateObject("c").AddComponent<FixedCounter>();
  world().Step(0.3f);
  EXPECT_EQ(c.steps, 8);
  world().Step(0.02f);
  EXPECT_EQ(c.steps, 9);  // not another burst of the 7 steps left behind
}

TEST_F(TimeTest, InsideAFixedStepDeltaTimeIsTheFixedDelta) {
  auto& c = CreateObject("c").AddComponent<FixedCounter>();
  Time::SetFixedDeltaTime(0.01f);
  SetFrameDelta(0.05f);
  Step();
  EXPECT_EQ(c.steps, 5);
  EXPECT_FLOAT_EQ(c.deltaSeen, 0.01f);
  EXPECT_TRUE(c.flagSeen);
  EXPECT_FALSE(Time::inFixedTimeStep());
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(TimeTest, ScaledAndUnscaledClocks) {
  Time::SetTimeScale(0.5f);
  SetFrameDelta(0.1f);
  Step(10);
  EXPECT_NEAR(Time::time(), 0.5f, 1e-5f);
  EXPECT_NEAR(Time::unscaledTime(), 1.0f, 1e-5f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_EQ(Time::frameCount(), 10);
  world().Step(2.0f);  // a hitch: game time sees the capped delta, the real clock all of it
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.3333f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 3.0f, 1e-5f);
}

TEST_F(TimeTest, SettersRefuseNonsense) {
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0.0f);
  Time::SetFixedDeltaTime(0);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_TRUE(log().Contains("fixed delta time"));
  EXPECT_EQ(Time::targetFrameRate(), -1);
  Time::SetTargetFrameRate(50);
  EXPECT_EQ(Time::targetFrameRate(), 50);
}

TEST(Layers, BuiltInNamesLookupsAndMasks) {
  const World world;  // the names are its data set's
  EXPECT_EQ(Layers::NameToLayer("Water"), 4);
  EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(5), "UI");
  EXPECT_EQ(Layers::LayerToName(3), "");
  EXPECT_EQ(Layers::LayerToName(32), "");
  Layers::Set(9, "Enemy");
  EXPECT_EQ(Layers::GetMask({"Enemy", "Default", "Unknown"}), (1u << 9) | 1u);
  {
    LogCapture capture;
    Layers::Set(40, "Bad");
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
  }
  Layers::Reset();
  EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
}

}  // namespace
}  // namespace eng::test
