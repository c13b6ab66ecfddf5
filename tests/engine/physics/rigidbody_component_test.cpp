/*
 * Checks that a Rigidbody component, its game object's transform and the colliders below it stay
 * in agreement while the world steps. Tests change one side, through a transform, a velocity or
 * the object tree, then step and read the other side. Most timing relies on the fixture's frame of
 * 0.02 s, where Step(1) is one fixed step; the interpolation test shortens the frame to see what
 * is drawn between steps.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class RigidbodyComponent : public PhysicsWorld {};

TEST_F(RigidbodyComponent, BallLandsAndBothSidesHearOfItWithTheirOwnNormals) {
  std::vector<Heard> ballHeard, groundHeard;
  GameObject& ground = Ground();
  ground.AddComponent<ContactLog>(groundHeard);
  GameObject& ball = Ball("Ball", {0, 2, 0});
  ball.AddComponent<ContactLog>(ballHeard);
  // The ball's underside starts 1.5 m up. Under earth gravity that fall takes about 0.55 s, or 28
  // steps, which leaves some 32 steps for the stays counted below.
  Step(60);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.02f);  // the transform follows the body

  ASSERT_FALSE(ballHeard.empty());
  const Heard& first = ballHeard.front();
  EXPECT_EQ(first.hook, "CollisionEnter");
  EXPECT_EQ(first.other, "Ground");
  EXPECT_NEAR(first.normal.y, 1, 1e-3f);      // from the ground toward the ball
  // Relative velocity is the other side's minus the listener's own. With the ball falling at about
  // 5.4, it hears 0 - (-5.4) = +5.4 and the ground hears -5.4.
  EXPECT_GT(first.relativeVelocity.y, 4.0f);  // the ground closing on the falling ball
  EXPECT_EQ(first.contacts, 1);
  ASSERT_FALSE(groundHeard.empty());
  EXPECT_EQ(groundHeard.front().other, "Ball");
  EXPECT_NEAR(groundHeard.front().normal.y, -1, 1e-3f);
  EXPECT_LT(groundHeard.front().relativeVelocity.y, -4.0f);
  EXPECT_EQ(Count(ballHeard, "CollisionEnter"), 1);
  EXPECT_GT(Count(ballHeard, "CollisionStay"), 20);

  ball.transform().SetPosition({0, 5, 0});  // moved by code: the body is taken there
  Step(1);
  EXPECT_EQ(Count(ballHeard, "CollisionExit"), 1);
  EXPECT_EQ(ballHeard.back().contacts, 0);
  EXPECT_GT(ball.transform().position().y, 4.9f);
}

TEST_F(RigidbodyComponent, ChildCollidersRideOnTheBodyAndLeaveItWhenItGoes) {
  GameObject& root = CreateObject("Root");
  root.transform().SetPosition({0, 10, 0});
  GameObject& child = CreateObject("Child", &root);
  child.transform().SetLocalPosition({2, 0, 0});
  auto& collider = child.AddComponent<SphereCollider>();
  // The body arrives after the child's collider, so adding it has to gather colliders already
  // present below it. The reactivation test adds them in the opposite order.
  auto& body = root.AddComponent<Rigidbody>();
  EXPECT_EQ(collider.attachedRigidbody(), &body);
  Step(10);
  const float fallen = child.transform().position().y;
  EXPECT_LT(fallen, 9.9f);
  EXPECT_NEAR(collider.bounds().center.y, fallen, 1e-4f);

  // The reference `body` is dead from here on. The collider must survive and stop falling, since
  // nothing carries it any more.
  world().DestroyImmediate(body);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  Step(10);
  EXPECT_NEAR(collider.bounds().center.y, fallen, 1e-4f);  // static now, where it was
}

TEST_F(RigidbodyComponent, DeactivatingAndReactivatingABodyTreeKeepsItWhole) {
  Ground();
  GameObject& root = CreateObject("Root");
  root.transform().SetPosition({0, 3, 0});
  auto& body = root.AddComponent<Rigidbody>();
  GameObject& child = CreateObject("Child", &root);
  auto& collider = child.AddComponent<SphereCollider>();
  Step(5);
  root.SetActive(false);
  EXPECT_EQ(collider.attachedRigidbody(), nullptr);
  Step(5);
  root.SetActive(true);
  // Reactivation must find the same Rigidbody again. Otherwise the collider would stay behind as a
  // static one and the child would not land at its radius, 0.5.
  EXPECT_EQ(collider.attachedRigidbody(), &body);
  Step(100);
  EXPECT_NEAR(child.transform().position().y, 0.5f, 0.02f);  // fell and landed as one
}

TEST_F(RigidbodyComponent, KinematicMovePositionPushesAndItsTransformFollows) {
  GameObject& pusher = CreateObject("Pusher");
  pusher.AddComponent<BoxCollider>();
  auto& body = pusher.AddComponent<Rigidbody>();
  body.SetKinematic(true);
  GameObject& crate = CreateObject("Crate");
  crate.transform().SetPosition({1.5f, 0, 0});
  crate.AddComponent<BoxCollider>();
  crate.AddComponent<Rigidbody>().SetUseGravity(false);
  // Fifty moves of 0.04 m end at x = 2. If both boxes are 1 m wide, the pusher's face ends at 2.5
  // and the crate's centre is driven to about 3; the check allows 0.05 less.
  for (int i = 1; i <= 50; ++i) {
    body.MovePosition({0.04f * i, 0, 0});
    Step(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 2.0f, 1e-4f);
  EXPECT_GT(crate.transform().position().x, 2.95f);
}

TEST_F(RigidbodyComponent, DragAndPinAsTheWalkingHeroUsesThem) {
  GameObject& hero = CreateObject("Hero");
  hero.transform().SetPosition({0, 1, 0});
  auto& rb = hero.AddComponent<Rigidbody>();
  rb.SetUseGravity(false);
  rb.SetVelocity({5, 0, 0});
  rb.SetDrag(4);
  Step(1);
  // Drag divides the speed by 1 + drag * step: 5 / 1.08 is about 4.63.
  EXPECT_NEAR(rb.velocity().x, 5 / (1 + 4 * 0.02f), 1e-5f);
  // That division alone would leave 4.63 / 21, about 0.22, along x. Zero is expected, so drag this
  // heavy must stop the body outright, even against the acceleration added in the same step.
  rb.SetDrag(1000);
  rb.AddForce({0, -30, 0}, ForceMode::Acceleration);
  Step(1);
  EXPECT_EQ(rb.velocity(), Vec3::zero);
}

TEST_F(RigidbodyComponent, InterpolationDrawsBetweenTheLastTwoSteps) {
  SetFrameDelta(0.005f);  // four frames per fixed step
  const auto mover = [&](const char* name, RigidbodyInterpolation mode) -> Rigidbody& {
    auto& rb = CreateObject(name).AddComponent<Rigidbody>();
    rb.SetUseGravity(false);
    rb.SetInterpolation(mode);
    rb.SetVelocity({10, 0, 0});  // 0.2 m per fixed step
    return rb;
  };
  Rigidbody& smooth = mover("Smooth", RigidbodyInterpolation::Interpolate);
  Rigidbody& plain = mover("Plain", RigidbodyInterpolation::None);
  float biggestLag = 0;
  for (int frame = 0; frame < 40; ++frame) {
    Step(1);
    if (world().clock().fixedTime() <= 0) continue;  // nothing to draw between yet
    // The share of the next fixed step that has already passed. One frame of 0.005 s after a fixed
    // step it is 0.005 / 0.02 = 0.25.
    const float alpha = static_cast<float>((world().clock().time() - world().clock().fixedTime()) /
                                           world().clock().fixedDeltaTime());
    const float drawn = smooth.transform().position().x;
    // The body sits at the end of the last step while the drawing runs from the step before toward
    // it. At alpha 0.25 the drawn x is 0.2 * 0.75 = 0.15 m behind.
    EXPECT_NEAR(drawn, smooth.position().x - 0.2f * (1 - alpha), 1e-3f) << frame;
    EXPECT_FLOAT_EQ(plain.transform().position().x, plain.position().x) << frame;
    biggestLag = std::max(biggestLag, smooth.position().x - drawn);
  }
  EXPECT_GT(biggestLag, 0.1f);
  // The drawn pose is not taken for a move by code: the body was never pulled back.
  EXPECT_NEAR(smooth.position().x, plain.position().x, 1e-4f);
}

TEST_F(RigidbodyComponent, CanSleepOffKeepsADrivenBodyAwake) {
  Ground();
  GameObject& hero = Ball("Hero", {0, 0.5f, 0});
  auto& rb = *hero.GetComponent<Rigidbody>();
  rb.SetCanSleep(false);
  // The prop is the control: it rests the same way, 3 m off and touching nothing but the ground,
  // so only the sleep setting separates the two.
  GameObject& prop = Ball("Prop", {3, 0.5f, 0});
  Step(200);
  EXPECT_FALSE(rb.IsSleeping());
  EXPECT_TRUE(prop.GetComponent<Rigidbody>()->IsSleeping());
  prop.GetComponent<Rigidbody>()->WakeUp();
  EXPECT_FALSE(prop.GetComponent<Rigidbody>()->IsSleeping());
}

TEST_F(RigidbodyComponent, BadMassIsRefused) {
  GameObject& o = CreateObject("O");
  auto& rb = o.AddComponent<Rigidbody>();
  rb.SetMass(0);
  rb.SetMass(-3);
  // One error for each refused call, and the mass keeps the value it had before them.
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);
  EXPECT_FLOAT_EQ(rb.mass(), 1);
}

}  // namespace
}  // namespace eng::test
