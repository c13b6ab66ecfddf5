/*
 * Tests PhysicsScene::MoveCharacter on a bare capsule, without game objects or a world. A move
 * takes a displacement, is resolved at once and returns flags for the sides that were touched, so
 * no test steps the scene. Some tests add boxes to the fixture's scene, while those that need
 * their own floor or several cases build a fresh scene and borrow only the fixture's settings.
 * Expected positions follow from the capsule's size plus the skin width that is kept to surfaces.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

// A 2 m capsule of radius 0.5 standing on the ground at the origin (its centre 1 m up, plus
// the skin).
class CharacterMove : public ::testing::Test {
 protected:
  CharacterMove() {
    StaticBox(scene_, {0, -0.5f, 0}, {40, 1, 40});
    ColliderDesc d;
    d.shape = ShapeDesc::Capsule(0.5f, 2);
    d.pose.position = {0, 1 + settings_.skinWidth, 0};
    d.isCharacter = true;
    character_ = scene_.CreateCollider(d);
  }

  Vec3 Position() const { return scene_.ColliderWorldPose(character_).position; }
  // Repeats one displacement and returns the flags of the last move, not a union over the moves.
  // With times at 0 the result is None.
  CollisionFlags Move(const Vec3& motion, int times = 1) {
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < times; ++i) {
      flags = scene_.MoveCharacter(character_, motion, settings_, true);
    }
    return flags;
  }

  PhysicsScene scene_;
  CharacterSettings settings_;
  ColliderId character_;
};

TEST_F(CharacterMove, WalksFreelyAndStaysGroundedWithGravity) {
  const CollisionFlags flags = Move({0.1f, -0.05f, 0}, 10);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Below));
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(Position().x, 1.0f, 1e-3f);
  // Ten moves push down by 0.5 m in total, yet the height holds because the ground takes up the
  // downward part.
  EXPECT_NEAR(Position().y, 1 + settings_.skinWidth, 1e-3f);
}

TEST_F(CharacterMove, SlidesAlongAWall) {
  StaticBox(scene_, {2, 1, 0}, {1, 4, 40});  // a wall whose face is at x = 1.5
  const CollisionFlags flags = Move({0.2f, -0.01f, 0.2f}, 20);
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
  // The capsule's centre stops one radius and one skin short of the face, although the moves ask
  // for x = 4.
  EXPECT_NEAR(Position().x, 1.5f - 0.5f - settings_.skinWidth, 0.01f);
  EXPECT_NEAR(Position().z, 4.0f, 0.05f);  // the motion along the wall is kept
}

TEST_F(CharacterMove, ClimbsALowStepButNotAHighOne) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  // 0.1 is climbed by the rounded foot alone, 0.28 needs the lift, 0.5 is above the step height.
  for (const Case c : {Case{0.1f, true}, Case{0.28f, true}, Case{0.5f, false}}) {
    // A scene per case keeps the steps of different heights from overlapping.
    PhysicsScene scene;
    StaticBox(scene, {0, -0.5f, 0}, {40, 1, 40});
    StaticBox(scene, {0, c.stepHeight * 0.5f, 3}, {4, c.stepHeight, 2});  // front face at z = 2
    ColliderDesc d;
    d.shape = ShapeDesc::Capsule(0.5f, 2);
    // This is 1 + 0.08 written out, so it matches the fixture only while the skin width is 0.08.
    d.pose.position = {0, 1.08f, 0};
    d.isCharacter = true;
    const ColliderId cc = scene.CreateCollider(d);
    // Thirty moves of 0.1 m would reach z = 3, the middle of the step. A blocked capsule stays at
    // z = 2 - 0.5 - 0.08 = 1.42 instead.
    for (int i = 0; i < 30; ++i) scene.MoveCharacter(cc, {0, -0.05f, 0.1f}, settings_, true);
    const Vec3 p = scene.ColliderWorldPose(cc).position;
    if (c.climbs) {
      EXPECT_NEAR(p.y, 1.08f + c.stepHeight, 0.03f) << c.stepHeight;
      EXPECT_NEAR(p.z, 3.0f, 0.01f) << c.stepHeight;
    } else {
      EXPECT_NEAR(p.y, 1.08f, 0.01f) << c.stepHeight;
      EXPECT_NEAR(p.z, 2.0f - 0.5f - 0.08f, 0.02f) << c.stepHeight;
    }
  }
}

TEST_F(CharacterMove, GentleSlopesAreClimbedSteepOnesAreWalls) {
  // One angle on either side of settings_.slopeLimit; the branch below compares against it, so a
  // changed limit can move a case to the other branch.
  for (float degrees : {20.0f, 60.0f}) {
    PhysicsScene scene;
    StaticBox(scene, {0, -0.5f, 0}, {40, 1, 40});
    // A ramp rising toward +z, starting at z = 2.
    const float rad = degrees * 3.14159265f / 180.0f;
    ColliderDesc ramp;
    ramp.shape = ShapeDesc::Box({4, 0.2f, 20});
    ramp.pose.rotation = Quat::Euler(-degrees, 0, 0);
    // The box is 20 m long and turns about its centre, so the centre is put 10 m up the slope from
    // (y 0, z 2). At 20 degrees that is about y = 3.42, z = 11.40.
    ramp.pose.position = {0, 10 * std::sin(rad), 2 + 10 * std::cos(rad)};
    scene.CreateCollider(ramp);
    ColliderDesc d;
    d.shape = ShapeDesc::Capsule(0.5f, 2);
    d.pose.position = {0, 1.08f, 0};
    d.isCharacter = true;
    const ColliderId cc = scene.CreateCollider(d);
    // The moves ask for 6 m along z. At z = 6 the gentle ramp is about 4 * tan(20) = 1.46 m high,
    // which puts the capsule's centre near 2.5, above the 2.0 checked below.
    for (int i = 0; i < 60; ++i) scene.MoveCharacter(cc, {0, -0.05f, 0.1f}, settings_, true);
    const Vec3 p = scene.ColliderWorldPose(cc).position;
    if (degrees < settings_.slopeLimit) {
      EXPECT_GT(p.y, 2.0f) << degrees;
      EXPECT_GT(p.z, 5.0f) << degrees;
    } else {
      EXPECT_LT(p.y, 1.5f) << degrees;
      EXPECT_LT(p.z, 2.5f) << degrees;
    }
  }
}

TEST_F(CharacterMove, WalksDownStepsButLeavesTheGroundWhenJumping) {
  PhysicsScene scene;
  StaticBox(scene, {0, -0.5f, -4}, {4, 1, 12});  // top at 0 up to z = 2
  StaticBox(scene, {0, -0.6f, 8}, {4, 1, 12});   // then 0.1 lower
  ColliderDesc d;
  d.shape = ShapeDesc::Capsule(0.5f, 2);
  d.pose.position = {0, 1.08f, 0};
  d.isCharacter = true;
  const ColliderId cc = scene.CreateCollider(d);
  CollisionFlags flags = CollisionFlags::None;
  for (int i = 0; i < 40; ++i) {
    // The motion goes down by just 0.01 m while the floor drops by 0.1 m, so staying grounded at
    // the edge takes more than the motion itself: the move must follow the floor down.
    flags = scene.MoveCharacter(cc, {0, -0.01f, 0.1f}, settings_, true);
    ASSERT_TRUE(HasFlag(flags, CollisionFlags::Below)) << i;  // grounded all the way down
  }
  EXPECT_NEAR(scene.ColliderWorldPose(cc).position.y, 0.98f, 0.01f);
  flags = scene.MoveCharacter(cc, {0, 0.2f, 0.1f}, settings_, true);
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Below));
  // The full 0.2 m of rise is kept, 0.98 + 0.2 = 1.18; following the floor here would cancel the
  // jump.
  EXPECT_NEAR(scene.ColliderWorldPose(cc).position.y, 1.18f, 0.01f);
}

TEST_F(CharacterMove, HitsTheCeilingWhenMovingUp) {
  StaticBox(scene_, {0, 3, 0}, {4, 1, 4});  // underside at y = 2.5
  const CollisionFlags flags = Move({0, 1, 0});
  EXPECT_TRUE(HasFlag(flags, CollisionFlags::Above));
  // The capsule starts at 1.08 and stops at 1.42 with a skin of 0.08, so 0.34 m of the 1 m asked
  // for is used.
  EXPECT_NEAR(Position().y, 2.5f - 1 - settings_.skinWidth, 0.01f);
}

TEST_F(CharacterMove, IsPushedOutOfWhatItWasPlacedIn) {
  scene_.SetColliderPose(character_, {{0, 0.7f, 0}, Quat::identity});  // sunk 0.3 into the ground
  // A move of zero must still resolve the overlap.
  Move({0, 0, 0});
  // The bounds ask for a capsule brought back to the surface, where its centre is about 1 m up,
  // without being thrown into the air.
  EXPECT_GT(Position().y, 0.99f);
  EXPECT_LT(Position().y, 1.2f);
}

TEST_F(CharacterMove, TriggersAndIgnoredLayersDoNotBlock) {
  StaticBox(scene_, {0, 1, 2}, {4, 4, 1}, 0, true);
  StaticBox(scene_, {0, 1, 4}, {4, 4, 1}, 5);
  scene_.IgnoreLayerCollision(0, 5);
  // Twelve moves of 0.5 m cover 6 m, through the trigger at z 1.5 to 2.5 and the layer 5 box at z
  // 3.5 to 4.5.
  const CollisionFlags flags = Move({0, -0.01f, 0.5f}, 12);
  EXPECT_FALSE(HasFlag(flags, CollisionFlags::Sides));
  EXPECT_NEAR(Position().z, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace eng::test
