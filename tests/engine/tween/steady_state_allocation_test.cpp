// Counts every heap allocation to hold tweens started and finished each frame to "nothing once
// the pool is warm".
#include <gtest/gtest.h>

#include "engine/tween/tween.h"
#include "engine/tween/tween_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class SteadyStateTest : public WorldFixture {};

TEST_F(SteadyStateTest, TweensStartedAndFinishedEveryFrameAllocateNothingOnceWarm) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  Transform* nodes[8];
  for (Transform*& node : nodes) node = &CreateObject("node").transform();
  int completions = 0;
  float value = 0;
  // What the game does every frame: turn a model toward the stick again, nudge a body, pulse a
  // widget value with a callback; each lives a few frames.
  const auto frame = [&](int i) {
    Transform& t = *nodes[i % 8];
    Tween::Rotate(t, Vec3{0, static_cast<float>(i % 360), 0}, 0.2f);
    Tween::MoveY(t, static_cast<float>(i % 5), 0.05f).SetDelay(0.02f).SetRealTime();
    Tween::To(
        t, [&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.1f)
        .SetEase(Ease::OutBounce)
        .OnComplete([&completions] { ++completions; });
    Step();
  };
  for (int i = 0; i < 120; ++i) frame(i);
  const long before = AllocationCount();
  for (int i = 120; i < 600; ++i) frame(i);
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_GT(completions, 400);
  EXPECT_LT(world().Service<TweenSystem>().liveCount(), 40);
}

}  // namespace
}  // namespace eng::test
