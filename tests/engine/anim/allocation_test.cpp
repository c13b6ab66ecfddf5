// A playing character allocates nothing frame to frame once its states exist.
#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "engine/core/named_ops.h"
#include "tests/support/alloc_counter.h"
#include "tests/engine/anim/anim_fixture.h"

namespace eng::test {

// Takes the footsteps that no handler does (the upper layer's mixer has none).
class StepCounter : public Component {
 public:
  void FootL() { ++steps; }
  void FootR() { ++steps; }
  int steps = 0;
};

}  // namespace eng::test

SF_OPERATIONS(eng::test::StepCounter, eng::Component,
              eng::op("FootL", &eng::test::StepCounter::FootL),
              eng::op("FootR", &eng::test::StepCounter::FootR))

namespace eng::test {
namespace {

using AllocationTest = AnimFixture;

TEST_F(AllocationTest, SteadyFramesAllocateNothing) {
  if (!CanCountAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
  GameObject& body = CreateObject("Body", &hero());
  Animator& bodyAnimator = body.AddComponent<Animator>();
  StepCounter& counter = body.AddComponent<StepCounter>();
  bodyAnimator.SetApplyRootMotion(true);
  player().SetAnimator(&bodyAnimator);

  AnimState run = player().Play(Cut("Run"));
  int leftSteps = 0;
  run.SetEventHandler("FootL", [&](const ClipEvent&) { ++leftSteps; });  // FootR: the operation
  LinearMixerTransition blend;
  blend.fadeDuration = 0;
  blend.children = {{"Walk", 0}, {"Run", 6}};
  AnimLayer& upper = player().Layer(1);
  upper.SetWeight(0.5f);
  LinearMixerState mixer = upper.Play(blend);
  Step(16);  // any first-use allocation happens here

  AnimationSystem& system = *AnimationSystem::For(world());
  StartCountingAllocations();
  for (int frame = 0; frame < 64; ++frame) {
    mixer.SetParameter(static_cast<float>(frame % 7));
    system.Animate();
  }
  EXPECT_EQ(StopCountingAllocations(), 0);
  EXPECT_GT(leftSteps, 8);  // the frames did play
  EXPECT_GT(counter.steps, 8);
  EXPECT_GT(body.transform().position().z, 10.0f);
}

}  // namespace
}  // namespace eng::test
