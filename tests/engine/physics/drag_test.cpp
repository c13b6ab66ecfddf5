/*
 * Checks linear drag, both through stepped bodies and by calling ApplyDrag directly. A step adds
 * its forces to the velocity first and then divides by 1 + drag * dt, so drag slows a body without
 * turning it round. From kPinningDrag upward the rule changes and the body is held still. The
 * table walks the formula up to that edge and past it.
 */
#include "engine/physics/drag.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

struct DragCase {
  const char* name;
  float drag;
  int steps;
  float expectedSpeed;  // from 10 m/s, worked out by hand: 10 * (1 / (1 + drag * 0.02))^steps
};

// Runs with gravity off, so drag is the one thing that changes the speed.
class DragSteps : public ::testing::TestWithParam<DragCase> {};

TEST_P(DragSteps, FollowTheRuleStepByStep) {
  const DragCase& c = GetParam();
  PhysicsScene scene;
  BodyDesc desc;
  desc.useGravity = false;
  desc.drag = c.drag;
  const BodyId body = scene.CreateBody(desc);
  scene.SetVelocity(body, {10, 0, 0});
  StepFor(scene, c.steps);
  EXPECT_NEAR(scene.Velocity(body).x, c.expectedSpeed, 1e-4f);
  EXPECT_NEAR(scene.BodyPose(body).position.y, 0.0f, 1e-6f);
}

// For five_twice the divisor is 1 + 5 * 0.02 = 1.1, applied twice: 10 / 1.21 is about 8.26. At
// 1000 the formula would still give 10 / 21, about 0.48, so the expected 0 shows that pinning is a
// separate case and not the limit of the formula.
INSTANTIATE_TEST_SUITE_P(Table, DragSteps,
                         ::testing::Values(DragCase{"none", 0, 3, 10.0f},
                                           DragCase{"one", 1, 1, 10.0f / 1.02f},
                                           DragCase{"five_twice", 5, 2, 10.0f / (1.1f * 1.1f)},
                                           DragCase{"fifty", 50, 1, 10.0f / 2.0f},
                                           DragCase{"just_below_pin", 999, 1, 10.0f / 20.98f},
                                           DragCase{"pin", 1000, 1, 0.0f},
                                           DragCase{"beyond_pin", 5000, 1, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Drag, ActsAfterTheStepsForces) {
  // v1 = (v0 + a dt) / (1 + drag dt): the push of the step is damped in the same step.
  PhysicsScene scene;
  BodyDesc desc;
  desc.drag = 2;
  const BodyId body = scene.CreateBody(desc);  // default gravity 9.81 down
  scene.Step(kDt);
  // By hand: -0.1962 / 1.04 is about -0.1887. Damping before adding gravity would leave -0.1962.
  EXPECT_NEAR(scene.Velocity(body).y, (-9.81f * kDt) / (1 + 2 * kDt), 1e-5f);
}

TEST(Drag, PinnedBodyStaysPutUnderGravityAndForces) {
  PhysicsScene scene;
  BodyDesc desc;
  desc.drag = kPinningDrag;
  desc.pose.position = {0, 5, 0};
  const BodyId body = scene.CreateBody(desc);
  for (int i = 0; i < 20; ++i) {
    scene.AddForce(body, {0, -30, 0}, ForceMode::Acceleration);
    scene.Step(kDt);
  }
  // Compared exactly, since a pinned body may not keep even a trace of the push.
  EXPECT_EQ(scene.Velocity(body), Vec3::zero);
  EXPECT_NEAR(scene.BodyPose(body).position.y, 5.0f, 1e-6f);
}

TEST(Drag, NeverReversesOrAmplifies) {
  // Negative drag would make the divisor smaller than 1 and speed the body up; it and NaN leave
  // the velocity as it was.
  EXPECT_EQ(ApplyDrag({3, 0, 0}, -5, kDt), Vec3(3, 0, 0));
  EXPECT_EQ(ApplyDrag({3, 0, 0}, NAN, kDt), Vec3(3, 0, 0));
  // 900 stays below the pinning value, so the formula applies: 3 / 901 is about 0.0033.
  const Vec3 v = ApplyDrag({3, 0, 0}, 900, 1.0f);  // huge drag * dt still only slows
  EXPECT_GT(v.x, 0.0f);
  EXPECT_LT(v.x, 0.01f);
}

}  // namespace
}  // namespace eng::test
