// Bodies set to interpolate are drawn between their last two poses on the frames between fixed
// steps; the rest are drawn where the step put them. The system keeps the few that interpolate
// in a list of their own, so that list must follow every way of switching it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

enum class Switch { AtCreation, WhileLive, OnThenOff, OffAndBackOn };

struct InterpolationCase {
  const char* name;
  Switch how;
  bool drawnBetween;  // drawn between the last two poses, rather than at the last one
};

void PrintTo(const InterpolationCase& c, std::ostream* out) { *out << c.name; }

class Interpolation : public PhysicsWorld, public ::testing::WithParamInterface<InterpolationCase> {
 protected:
  Interpolation() { SetFrameDelta(0.01f); }  // two frames to each fixed step
};

TEST_P(Interpolation, FollowsTheSwitch) {
  const InterpolationCase& c = GetParam();
  GameObject& ball = CreateObject("Ball");
  ball.transform().SetPosition({0, 50, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  if (c.how == Switch::AtCreation) {
    // Set before the body goes live, as a template's fields are.
    ball.SetActive(false);
    ball.AddComponent<Rigidbody>().SetInterpolation(RigidbodyInterpolation::Interpolate);
    ball.SetActive(true);
  } else {
    ball.AddComponent<Rigidbody>();
  }
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  body.SetVelocity({0, -10, 0});
  Step(4);
  if (c.how == Switch::WhileLive || c.how == Switch::OnThenOff) {
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
  }
  if (c.how == Switch::OnThenOff) body.SetInterpolation(RigidbodyInterpolation::None);
  if (c.how == Switch::OffAndBackOn) {
    ball.SetActive(false);
    body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    Step(1);
    ball.SetActive(true);
  }
  const PhysicsScene& scene = physics().scene();
  int between = 0;
  int atPose = 0;
  for (int i = 0; i < 12; ++i) {
    Step(1);
    const float drawn = ball.transform().position().y;
    const float last = scene.BodyPose(body.bodyId()).position.y;
    const float before = scene.BodyPreviousPose(body.bodyId()).position.y;
    ASSERT_GE(drawn, last - 1e-4f) << "frame " << i;
    ASSERT_LE(drawn, before + 1e-4f) << "frame " << i;
    if (drawn > last + 1e-3f) ++between;
    if (drawn < last + 1e-4f) ++atPose;
  }
  if (c.drawnBetween) {
    EXPECT_EQ(between, 12) << "at every frame it is drawn between its poses";
  } else {
    EXPECT_EQ(atPose, 12) << "it is drawn where the step put it";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Switches, Interpolation,
    ::testing::Values(InterpolationCase{"SetAtCreation", Switch::AtCreation, true},
                      InterpolationCase{"SetWhileLive", Switch::WhileLive, true},
                      InterpolationCase{"SetThenCleared", Switch::OnThenOff, false},
                      InterpolationCase{"SetWhileSwitchedOff", Switch::OffAndBackOn, true}),
    [](const ::testing::TestParamInfo<InterpolationCase>& info) {
      return std::string(info.param.name);
    });

// Code that puts an interpolating body somewhere by writing its transform is obeyed on the very
// next frame, whether or not a fixed step falls in it: the body is drawn where it was put, not
// between two poses from before the move, and the steps carry on from there.
struct DirectWriteCase {
  const char* name;
  bool throughBody;     // Rigidbody::SetPosition rather than the transform itself
  int framesAfterStep;  // frames between the last frame with a fixed step and the write
};

void PrintTo(const DirectWriteCase& c, std::ostream* out) { *out << c.name; }

class DirectWrite : public PhysicsWorld, public ::testing::WithParamInterface<DirectWriteCase> {
 protected:
  DirectWrite() { SetFrameDelta(0.01f); }
};

TEST_P(DirectWrite, TakesEffectAtOnce) {
  const DirectWriteCase& c = GetParam();
  GameObject& ball = CreateObject("Ball");
  ball.transform().SetPosition({0, 50, 0});
  ball.AddComponent<SphereCollider>().SetRadius(0.5f);
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.SetInterpolation(RigidbodyInterpolation::Interpolate);
  body.SetVelocity({0, -10, 0});
  const PhysicsScene& scene = physics().scene();
  // Run to just after a frame with a step in it (two frames to a step), then on as far as the
  // case says.
  Step(3);
  bool stepped = false;
  for (int i = 0; i < 2 && !stepped; ++i) {
    const double before = world().clock().fixedTime();
    Step(1);
    stepped = world().clock().fixedTime() > before;
  }
  ASSERT_TRUE(stepped);
  Step(c.framesAfterStep);
  const Vec3 put{3, 100, -2};
  if (c.throughBody) {
    body.SetPosition(put);
  } else {
    ball.transform().SetPosition(put);
  }
  Step(1);
  // A step may have fallen in the frame: at most one step's fall, and never back towards 50.
  const Vec3 drawn = ball.transform().position();
  EXPECT_NEAR(drawn.x, put.x, 1e-4f);
  EXPECT_NEAR(drawn.z, put.z, 1e-4f);
  EXPECT_LE(drawn.y, put.y + 1e-4f);
  EXPECT_GT(drawn.y, put.y - 0.5f);
  Step(4);
  const Vec3 after = scene.BodyPose(body.bodyId()).position;
  EXPECT_NEAR(after.x, put.x, 1e-3f);
  EXPECT_LT(after.y, put.y);
  EXPECT_GT(after.y, put.y - 2);
  EXPECT_NEAR(ball.transform().position().y, after.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Writers, DirectWrite,
                         ::testing::Values(DirectWriteCase{"TransformBeforeAStepFrame", false, 1},
                                           DirectWriteCase{"TransformBeforeAFrameWithoutStep",
                                                           false, 0},
                                           DirectWriteCase{"BodyBeforeAStepFrame", true, 1},
                                           DirectWriteCase{"BodyBeforeAFrameWithoutStep", true, 0}),
                         [](const ::testing::TestParamInfo<DirectWriteCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace eng::test
