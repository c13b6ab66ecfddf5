/*
 * Checks how pushes, gravity and torque change a body's velocity, and which bodies or handles
 * refuse them. Force and Acceleration are gathered until the next Step, which spends them, while
 * Impulse and VelocityChange act at once. Force and Impulse are divided by the mass; the other two
 * are not. Tests read the velocity straight after the call and again after a step to tell these
 * apart.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

// A 2 kg body, no gravity, push (0, 10, 0) once.
struct ForceCase {
  const char* name;
  ForceMode mode;
  float atOnce;     // vertical speed right after AddForce
  float afterStep;  // and after one 0.02 s step
};

// Gravity is off and the mass is 2, so a mode that wrongly used or skipped the mass would be out
// by a factor of two.
class ForceModes : public ::testing::TestWithParam<ForceCase> {};

TEST_P(ForceModes, ChangeVelocityByHand) {
  const ForceCase& c = GetParam();
  PhysicsScene scene;
  BodyDesc desc;
  desc.mass = 2;
  desc.useGravity = false;
  const BodyId body = scene.CreateBody(desc);
  scene.AddForce(body, {0, 10, 0}, c.mode);
  // Read before any step: this is where the gathered modes still show 0 and the immediate ones
  // show their full change.
  EXPECT_NEAR(scene.Velocity(body).y, c.atOnce, 1e-6f);
  scene.Step(kDt);
  EXPECT_NEAR(scene.Velocity(body).y, c.afterStep, 1e-6f);
  scene.Step(kDt);  // a force lasts one step only
  EXPECT_NEAR(scene.Velocity(body).y, c.afterStep, 1e-6f);
}

// By hand, the push of 10 gives 10 / 2 * 0.02 = 0.1 as a force, 10 * 0.02 = 0.2 as an
// acceleration, 10 / 2 = 5 as an impulse and 10 as a velocity change.
INSTANTIATE_TEST_SUITE_P(
    Table, ForceModes,
    ::testing::Values(ForceCase{"force", ForceMode::Force, 0, 10 / 2.0f * kDt},
                      ForceCase{"acceleration", ForceMode::Acceleration, 0, 10 * kDt},
                      ForceCase{"impulse", ForceMode::Impulse, 10 / 2.0f, 10 / 2.0f},
                      ForceCase{"velocity_change", ForceMode::VelocityChange, 10, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ForceModes, ForcesAddedBetweenStepsAccumulate) {
  PhysicsScene scene;
  BodyDesc desc;
  desc.useGravity = false;
  const BodyId body = scene.CreateBody(desc);
  scene.AddForce(body, {1, 0, 0}, ForceMode::Acceleration);  // as from several frames' Update
  scene.AddForce(body, {2, 0, 0}, ForceMode::Acceleration);
  // A different mode on another axis must add to the same step. Expecting 4 * kDt relies on the
  // default mass being 1.
  scene.AddForce(body, {0, 0, 4}, ForceMode::Force);
  scene.Step(kDt);
  EXPECT_NEAR(scene.Velocity(body).x, 3 * kDt, 1e-6f);
  EXPECT_NEAR(scene.Velocity(body).z, 4 * kDt, 1e-6f);
}

TEST(ForceModes, GravityIsAnAccelerationAndCanBeSwitchedOff) {
  PhysicsScene scene;
  BodyDesc heavy;
  heavy.mass = 70;
  const BodyId a = scene.CreateBody(heavy);
  const BodyId b = scene.CreateBody(BodyDesc{});
  BodyDesc floating;
  floating.useGravity = false;
  const BodyId c = scene.CreateBody(floating);
  scene.Step(kDt);
  // Both masses gain the same 9.81 * 0.02 = 0.1962 m/s downward, so the weight must not enter.
  EXPECT_NEAR(scene.Velocity(a).y, -9.81f * kDt, 1e-6f);
  EXPECT_NEAR(scene.Velocity(b).y, -9.81f * kDt, 1e-6f);
  EXPECT_EQ(scene.Velocity(c), Vec3::zero);
}

TEST(ForceModes, KinematicBodiesIgnorePushes) {
  PhysicsScene scene;
  BodyDesc desc;
  desc.isKinematic = true;
  const BodyId body = scene.CreateBody(desc);
  scene.AddForce(body, {0, 10, 0}, ForceMode::VelocityChange);
  // A velocity set by hand must not carry the body either; the position is checked after a full
  // step.
  scene.SetVelocity(body, {5, 0, 0});
  scene.Step(kDt);
  EXPECT_EQ(scene.BodyPose(body).position, Vec3::zero);
}

TEST(ForceModes, TorqueRespectsFrozenAxes) {
  PhysicsScene scene;
  BodyDesc desc;
  desc.useGravity = false;
  desc.angularDrag = 0;
  desc.constraints = RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ;
  const BodyId body = scene.CreateBody(desc);
  scene.AddTorque(body, {1, 2, 3}, ForceMode::VelocityChange);
  // Read without a step, as VelocityChange acts at once. The frozen x and z parts are dropped and
  // y keeps its full 2.
  const Vec3 w = scene.AngularVelocity(body);
  EXPECT_FLOAT_EQ(w.x, 0);
  EXPECT_FLOAT_EQ(w.y, 2);
  EXPECT_FLOAT_EQ(w.z, 0);
}

TEST(ForceModes, StaleHandlesAreRefused) {
  PhysicsScene scene;
  const BodyId body = scene.CreateBody(BodyDesc{});
  scene.DestroyBody(body);
  EXPECT_FALSE(scene.IsValid(body));
  EXPECT_THROW(scene.AddForce(body, {1, 0, 0}, ForceMode::Force), std::out_of_range);
  // A default handle, which no CreateBody call returned, is refused in the same way as a stale
  // one.
  EXPECT_THROW(scene.Velocity(BodyId{}), std::out_of_range);
  const BodyId reused = scene.CreateBody(BodyDesc{});
  // An index alone therefore cannot identify a body: code that keeps only the index would reach
  // the new body through the old handle.
  EXPECT_EQ(reused.index, body.index);  // the slot is reused, the old handle still is not
  EXPECT_THROW(scene.Velocity(body), std::out_of_range);
}

}  // namespace
}  // namespace eng::test
