/*
 * Checks the contact events a PhysicsScene reports after a step, and how a kinematic body pushes a
 * dynamic one. Tests create colliders, call Step and then read Events, which describe that step. A
 * pair goes from Enter through Stay to Exit, and its a and b follow the order in which the
 * colliders were created. That order also sets the sign of the normal and says which velocity
 * belongs to which body.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

// The parameter says whether the ground is created before the ball, so both orders of the pair are
// covered.
class BallOnGround : public ::testing::TestWithParam<bool> {};

TEST_P(BallOnGround, NormalPointsFromTheNewerTowardTheOlderCollider) {
  const bool groundFirst = GetParam();
  PhysicsScene scene;
  ColliderId ground;
  Ball ball;
  if (groundFirst) ground = StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20});
  ball = DynamicBall(scene, {0, 2, 0});
  if (!groundFirst) ground = StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20});

  // Doubles as the found flag that ends the outer loop. It points at the local copy, so the event
  // does not depend on the scene's list.
  const ContactEvent* enter = nullptr;
  ContactEvent copy;
  for (int i = 0; i < 60 && !enter; ++i) {
    scene.Step(kDt);
    for (const ContactEvent& e : scene.Events()) {
      if (e.phase == ContactPhase::Enter) {
        copy = e;
        enter = &copy;
      }
    }
  }
  ASSERT_NE(enter, nullptr);
  EXPECT_FALSE(enter->trigger);
  // The normal points from b toward a: up when the ball is a, down when the ground is.
  const ColliderId older = groundFirst ? ground : ball.collider;
  EXPECT_EQ(enter->a, older);
  // With the ground as a, the normal points down from the ball to the ground and has to be negated
  // to point at the ball.
  const Vec3 towardBall = groundFirst ? -enter->normal : enter->normal;
  EXPECT_NEAR(towardBall.y, 1.0f, 1e-3f);
  EXPECT_NEAR(enter->point.y, 0.0f, 0.1f);  // it arrives 0.1 m per step
  const Vec3 ballVelocity = groundFirst ? enter->velocityB : enter->velocityA;
  // A drop of 1.5 m gives about sqrt(2 * 9.81 * 1.5) = 5.4 m/s, so -4 leaves room for stepping,
  // while a resolved speed would be near zero.
  EXPECT_LT(ballVelocity.y, -4.0f);  // the speed it came in with, not the resolved one
}

INSTANTIATE_TEST_SUITE_P(Orders, BallOnGround, ::testing::Bool());

TEST(ContactEvents, RestingStaysThenLiftingExits) {
  PhysicsScene scene;
  StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20});
  const Ball ball = DynamicBall(scene, {0, 0.5f, 0});
  int enter = 0, stay = 0;
  for (int i = 0; i < 20; ++i) {
    scene.Step(kDt);
    for (const ContactEvent& e : scene.Events()) {
      enter += e.phase == ContactPhase::Enter;
      stay += e.phase == ContactPhase::Stay;
      EXPECT_NE(e.phase, ContactPhase::Exit);
    }
  }
  EXPECT_EQ(enter, 1);
  // The ball starts in contact, so the first of the 20 steps gives Enter and the other 19 give
  // Stay.
  EXPECT_EQ(stay, 19);
  // The teleport itself is not checked for events; the Exit is read after the next step.
  scene.TeleportBody(ball.body, {{0, 5, 0}, Quat::identity});
  scene.Step(kDt);
  ASSERT_EQ(scene.Events().size(), 1u);
  EXPECT_EQ(scene.Events()[0].phase, ContactPhase::Exit);
}

TEST(ContactEvents, CompoundBodiesReportTheColliderThatTouched) {
  PhysicsScene scene;
  StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20});
  BodyDesc b;
  b.pose.position = {0, 1, 0};
  // Without this the body could tip over and bring the top sphere down to the ground.
  b.constraints = RigidbodyConstraints::FreezeRotation;
  const BodyId body = scene.CreateBody(b);
  const ColliderId top = scene.CreateCollider(
      {ShapeDesc::Sphere(0.3f), body, RigidPose{{0, 1, 0}, Quat::identity}, 0, false, false});
  const ColliderId bottom = scene.CreateCollider(
      {ShapeDesc::Sphere(0.3f), body, RigidPose{{0, -0.5f, 0}, Quat::identity}, 0, false, false});
  bool bottomTouched = false;
  for (int i = 0; i < 60; ++i) {
    scene.Step(kDt);
    for (const ContactEvent& e : scene.Events()) {
      // The ground was created first and is a, so the touching sphere is found in b. The top
      // sphere starts at y = 2, the bottom one at y = 0.5.
      EXPECT_NE(e.b, top);
      bottomTouched |= e.b == bottom;
    }
  }
  EXPECT_TRUE(bottomTouched);
}

TEST(ContactEvents, KinematicMovePushesADynamicBody) {
  PhysicsScene scene;
  BodyDesc pusherDesc;
  pusherDesc.isKinematic = true;
  const BodyId pusher = scene.CreateBody(pusherDesc);
  scene.CreateCollider({ShapeDesc::Box({1, 1, 1}), pusher, {}, 0, false, false});
  BodyDesc crateDesc;
  crateDesc.useGravity = false;
  crateDesc.pose.position = {1.5f, 0, 0};
  const BodyId crate = scene.CreateBody(crateDesc);
  scene.CreateCollider({ShapeDesc::Box({1, 1, 1}), crate, {}, 0, false, false});
  for (int i = 1; i <= 50; ++i) {
    // i starts at 1, so the first step already moves the body by 0.04 m; 0.04 / 0.02 s gives the 2
    // m/s and 50 steps end at x = 2.
    scene.MoveBodyPosition(pusher, {0.04f * i, 0, 0});  // 2 m/s
    scene.Step(kDt);
  }
  EXPECT_NEAR(scene.BodyPose(pusher).position.x, 2.0f, 1e-5f);
  EXPECT_NEAR(scene.Velocity(pusher).x, 2.0f, 1e-3f);  // derived from the moves
  // Pushed ahead, never overlapped.
  EXPECT_GT(scene.BodyPose(crate).position.x, 2.0f + 0.95f);
  EXPECT_GT(scene.Velocity(crate).x, 1.0f);
}

}  // namespace
}  // namespace eng::test
