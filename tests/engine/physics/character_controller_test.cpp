/*
 * Drives the CharacterController component through its game object, where the scene tests drive
 * the bare capsule. The fixture lays the ground and stands an enemy on it; tests then call Move or
 * SimpleMove and read back the transform, the collision flags and the grounded state. Move acts at
 * once, so several tests use it without stepping the world, while SimpleMove and the falling ball
 * are stepped.
 */
#include "engine/physics/character_controller.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class CharacterControllerTest : public PhysicsWorld {
 protected:
  // An enemy-like character: the object stands on the ground, the capsule's centre 1 m up.
  CharacterControllerTest() : enemy_(CreateObject("Enemy")) {
    Ground();
    // The 0.08 is the gap kept between capsule and ground; the wall and step tests expect the same
    // 0.08.
    enemy_.transform().SetPosition({0, 0.08f, 0});
    cc_ = &enemy_.AddComponent<CharacterController>();
    cc_->SetCenter({0, 1, 0});
  }
  GameObject& enemy_;
  CharacterController* cc_;
};

TEST_F(CharacterControllerTest, SimpleMoveWalksOnTheGroundWithGravity) {
  enemy_.transform().SetPosition({0, 1, 0});  // dropped from a little height
  for (int i = 0; i < 60; ++i) {
    cc_->SimpleMove({2, 5, 0});  // the vertical part of the speed is ignored
    Step(1);
  }
  EXPECT_TRUE(cc_->isGrounded());
  EXPECT_NEAR(enemy_.transform().position().y, 0.08f, 0.01f);
  // SimpleMove takes a speed, not a distance: 2 m/s over 60 steps of 0.02 s is 2.4 m.
  EXPECT_NEAR(enemy_.transform().position().x, 2 * 60 * 0.02f, 0.05f);
  EXPECT_NEAR(cc_->velocity().x, 2, 1e-3f);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallAndReportsTheSide) {
  GameObject& wall = CreateObject("Wall");
  wall.transform().SetPosition({2, 1, 0});
  wall.AddComponent<BoxCollider>().SetSize({1, 4, 40});
  CollisionFlags flags = CollisionFlags::None;
  // Twenty moves ask for 4 m along both x and z. The wall's face at x = 1.5 stops x at 0.92, while
  // z gets its full 4 m.
  for (int i = 0; i < 20; ++i) flags = cc_->Move({0.2f, -0.01f, 0.2f});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_TRUE(cc_->isGrounded());
  EXPECT_NEAR(enemy_.transform().position().x, 1.5f - 0.5f - 0.08f, 0.01f);
  EXPECT_NEAR(enemy_.transform().position().z, 4, 0.05f);
}

TEST_F(CharacterControllerTest, StepsOntoALowStep) {
  GameObject& step = CreateObject("Step");
  step.transform().SetPosition({0, 0.125f, 3});
  step.AddComponent<BoxCollider>().SetSize({4, 0.25f, 2});
  // Thirty moves of 0.1 m end at z = 3, the middle of a step that reaches from z = 2 to z = 4.
  for (int i = 0; i < 30; ++i) cc_->Move({0, -0.05f, 0.1f});
  EXPECT_NEAR(enemy_.transform().position().y, 0.25f + 0.08f, 0.03f);
  EXPECT_NEAR(enemy_.transform().position().z, 3, 0.01f);
}

TEST_F(CharacterControllerTest, IsACollider) {
  // Queries find it, and overlap tests can leave it out by name, as the boss's grab does.
  Step(1);
  std::vector<Collider*> found;
  Physics::OverlapSphere(world(), {0, 1, 0}, 0.2f, found);
  // The sphere spans y from 0.8 to 1.2, clear of the ground, so the capsule is the single hit.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], cc_);
  // A body falling on it lands on it.
  GameObject& ball = Ball("Ball", {0, 4, 0}, 0.3f);
  Step(100);
  // The capsule's top is at 0.08 + 2 = 2.08, and the ball's centre rests one radius above it.
  EXPECT_NEAR(ball.transform().position().y, 2.08f + 0.3f, 0.05f);
}

TEST_F(CharacterControllerTest, FollowsTheObjectWhenCodePlacesIt) {
  enemy_.transform().SetPosition({10, 0.08f, 0});
  // No step runs between the write and the move, so Move itself has to start from the transform's
  // new position.
  cc_->Move({0, -0.01f, 0});
  EXPECT_NEAR(enemy_.transform().position().x, 10, 1e-4f);
  EXPECT_NEAR(cc_->bounds().center.x, 10, 1e-4f);
}

TEST_F(CharacterControllerTest, DisabledItNeitherMovesNorBlocks) {
  cc_->SetEnabled(false);
  EXPECT_EQ(cc_->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_NEAR(enemy_.transform().position().x, 0, 1e-6f);
  // This sphere lies inside the capsule and would report a hit if the controller were still
  // enabled.
  EXPECT_FALSE(Physics::CheckSphere(world(), {0, 1, 0}, 0.2f));
}

}  // namespace
}  // namespace eng::test
