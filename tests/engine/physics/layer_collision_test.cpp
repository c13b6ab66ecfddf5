/*
 * Checks how a scene's layer matrix decides which colliders may touch. The first three tests lay
 * down a ground box whose top is at y = 0, step the scene and judge by the height of a sphere
 * whether the pair was let through. The last one shows what a layer number outside the matrix
 * leads to.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

constexpr int kGround = 8;
constexpr int kProps = 9;

TEST(LayerCollision, IgnoredPairsPassThroughAndComeBackWhenSwitchedOn) {
  PhysicsScene scene;
  StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20}, kGround);
  // Radius 0.5 at height 0.5 just touches the ground, whose top is at -0.5 + 1/2 = 0.
  const Ball ball = DynamicBall(scene, {0, 0.5f, 0}, 0.5f, 1, kProps);
  StepFor(scene, 10);
  EXPECT_NEAR(scene.BodyPose(ball.body).position.y, 0.5f, 0.02f);

  scene.IgnoreLayerCollision(kProps, kGround);
  // Set as (props, ground) and read as (ground, props): the order of a pair must not matter.
  EXPECT_TRUE(scene.matrix().Ignores(kGround, kProps));
  scene.Step(kDt);
  ASSERT_EQ(scene.Events().size(), 1u);  // the resting contact ends at the next step
  EXPECT_EQ(scene.Events()[0].phase, ContactPhase::Exit);
  StepFor(scene, 50);
  EXPECT_LT(scene.BodyPose(ball.body).position.y, -1.5f);

  scene.IgnoreLayerCollision(kProps, kGround, false);
  // By now the ball is below the ground, so it is lifted back over it, and its falling speed is
  // cleared on its own.
  scene.TeleportBody(ball.body, {{0, 2, 0}, Quat::identity});
  scene.SetVelocity(ball.body, Vec3::zero);
  StepFor(scene, 60);
  EXPECT_NEAR(scene.BodyPose(ball.body).position.y, 0.5f, 0.02f);
}

TEST(LayerCollision, AColliderChangingLayerTakesTheNewRowAtOnce) {
  PhysicsScene scene;
  scene.IgnoreLayerCollision(kProps, kGround);
  StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20}, kGround);
  const Ball ball = DynamicBall(scene, {0, 0.5f, 0}, 0.5f, 1, 0);
  StepFor(scene, 5);
  // The ball starts on layer 0, which the ground does hold, so only this switch can make it sink.
  scene.SetColliderLayer(ball.collider, kProps);
  StepFor(scene, 20);
  EXPECT_LT(scene.BodyPose(ball.body).position.y, 0.0f);
  SceneHit hit;  // queries use masks, not the matrix
  EXPECT_TRUE(scene.Raycast({0, 5, 0}, {0, -1, 0}, 100, {1u << kGround, {}, {}}, &hit));
}

TEST(LayerCollision, CompoundChildrenFollowTheirOwnLayers) {
  // One body, two colliders side by side on different layers; only the ignored one sinks in.
  PhysicsScene scene;
  scene.IgnoreLayerCollision(kProps, kGround);
  StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20}, kGround);
  BodyDesc b;
  b.pose.position = {0, 0.5f, 0};
  // The one holding sphere sits 2 to the side of the body's origin, so a body free to turn would
  // tip over it.
  b.constraints = RigidbodyConstraints::FreezeRotation;
  const BodyId body = scene.CreateBody(b);
  scene.CreateCollider(
      {ShapeDesc::Sphere(0.5f), body, RigidPose{{-2, 0, 0}, Quat::identity}, 0, false, false});
  scene.CreateCollider(
      {ShapeDesc::Sphere(0.5f), body, RigidPose{{2, 0, 0}, Quat::identity}, kProps, false, false});
  StepFor(scene, 30);
  EXPECT_NEAR(scene.BodyPose(body).position.y, 0.5f, 0.02f);  // held by the layer-0 sphere
}

TEST(LayerCollision, OutOfRangeLayersAreAnError) {
  LogCapture log;
  PhysicsScene scene;
  scene.IgnoreLayerCollision(3, 32);
  scene.IgnoreLayerCollision(-1, 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(scene.matrix().Collides(3, 3));
  EXPECT_THROW(StaticBox(scene, Vec3::zero, {1, 1, 1}, 40), std::out_of_range);
}

}  // namespace
}  // namespace eng::test
