// A playing character allocates nothing frame to frame once its states exist.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_system.h"
#include "engine/anim/pose_table.h"
#include "engine/core/named_ops.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "tests/engine/anim/anim_fixture.h"
#include "tests/support/alloc_counter.h"

namespace eng::test {

// Takes the footsteps that no handler does (the upper layer's mixer has none).
class StepCounter : public Component {
 public:
  // Both feet add to one total, which the test reads to see that events still reach operations
  // called by name.
  void FootL() { ++steps; }
  void FootR() { ++steps; }
  int steps = 0;
};

}  // namespace eng::test

// The strings must match the event names in the clip data, since that is how an event finds its
// method.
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
  // With root motion on, the body itself moves, which the z check at the end relies on.
  bodyAnimator.SetApplyRootMotion(true);
  player().SetAnimator(&bodyAnimator);

  AnimState run = player().Play(Cut("Run"));
  int leftSteps = 0;
  // Only this Run state's left steps come here; the right ones still go to the StepCounter, so
  // both ways of delivering an event run while allocations are counted.
  run.SetEventHandler("FootL", [&](const ClipEvent&) { ++leftSteps; });  // FootR: the operation
  LinearMixerTransition blend;
  blend.fadeDuration = 0;
  blend.children = {{"Walk", 0}, {"Run", 6}};
  AnimLayer& upper = player().Layer(1);
  upper.SetWeight(0.5f);
  LinearMixerState mixer = upper.Play(blend);
  // 16 frames of 1/8 s are 2 s, two full cycles of Run, so each of its footsteps has fired before
  // counting starts.
  Step(16);  // any first-use allocation happens here

  AnimationSystem& system = *AnimationSystem::For(world());
  StartCountingAllocations();
  for (int frame = 0; frame < 64; ++frame) {
    // The parameter sweeps 0 to 6, touching both thresholds and the blends between them.
    mixer.SetParameter(static_cast<float>(frame % 7));
    system.Animate();
  }
  EXPECT_EQ(StopCountingAllocations(), 0);
  // The warm-up's two cycles give only two left steps, so passing 8 takes steps from the counted
  // frames as well.
  EXPECT_GT(leftSteps, 8);  // the frames did play
  EXPECT_GT(counter.steps, 8);
  EXPECT_GT(body.transform().position().z, 10.0f);
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST_F(AllocationTest, PosingARiggedFigureAllocatesNothing) {
  if (!CanCountAllocations()) GTEST_SKIP() << "allocations are not counted in this build";
  PoseTable poses;
  LoadContext ctx(world().data(), "assets/poses/test.json", "asset \"TestPoses\"");
  ReadFieldsFromJson(poses, nlohmann::json::parse(R"({"poses": [
      {"clip": "Walk", "keys": [{"time": 0, "bones": {"LeftUpperLeg": [-30, 0, 0]}},
                                {"time": 0.5, "bones": {"LeftUpperLeg": [30, 0, 0]}}]},
      {"clip": "Run", "keys": [{"time": 0, "hip": 0.02, "bones": {"Spine": [10, 0, 0]}},
                               {"time": 0.5, "bones": {"RightUpperArm": [-40, 0, 0]}}]}]})"),
                     ctx);
  animator().SetRigHeight(1.8f);
  player().SetPoseTables({&poses});
  LinearMixerTransition blend;
  blend.fadeDuration = 0;
  blend.children = {{"Walk", 0}, {"Run", 6}};
  LinearMixerState mixer = player().Play(blend);
  AnimLayer& additive = player().Layer(1);
  // The mixer on the base layer and the additive Walk above it both pose the rig, so both kinds of
  // layer are covered by the count.
  additive.SetAdditive(true);
  additive.Play(Cut("Walk"));
  for (int frame = 0; frame < 16; ++frame) {  // any first-use allocation (footsteps too) here
    mixer.SetParameter(static_cast<float>(frame % 7));
    Step(1);
  }

  AnimationSystem& system = *AnimationSystem::For(world());
  Transform* thigh = animator().GetBoneTransform(HumanBone::LeftUpperLeg);
  // Kept as a value, since the transform behind the pointer changes with every posed frame.
  const Quat before = thigh->localRotation();
  // The receiver appends to this vector, and a reallocation as it grew would be counted against
  // the animation.
  journal.reserve(journal.size() + 256);  // the footsteps the model's receiver writes down
  StartCountingAllocations();
  // 61 frames of 1/8 s make 7.625 s; 64 would make 8 whole seconds and could bring the thigh back
  // to the rotation it started from.
  for (int frame = 0; frame < 61; ++frame) {  // not whole cycles: the pose ends elsewhere
    mixer.SetParameter(static_cast<float>(frame % 7));
    system.Animate();
  }
  EXPECT_EQ(StopCountingAllocations(), 0);
  EXPECT_NE(thigh->localRotation(), before);  // the frames did pose
}

}  // namespace
}  // namespace eng::test
