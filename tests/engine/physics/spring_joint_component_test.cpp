/*
 * Drives the spring joint as a component in a world. The fixture makes a 70 kg hero without
 * gravity, Attach hangs a rope on it, the tests step the world, and Distance tells how far the
 * hero stands from the anchor. A downward pull comes from an acceleration added before each step
 * or from switching gravity on.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/spring_joint.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class SpringJointComponent : public PhysicsWorld {
 protected:
  // The hero at the origin, as the swing state sets it up.
  SpringJointComponent() : hero_(CreateObject("Hero")) {
    rb_ = &hero_.AddComponent<Rigidbody>();
    rb_->SetMass(70);
    rb_->SetUseGravity(false);
    rb_->SetFreezeRotation(true);
  }
  SpringJoint& Attach(const Vec3& anchor, float max) {
    auto& joint = hero_.AddComponent<SpringJoint>();
    // Auto-configuration would take the body's own position as the anchor, so it is off before the
    // chosen one is set.
    joint.SetAutoConfigureConnectedAnchor(false);
    joint.SetConnectedAnchor(anchor);
    joint.SetMaxDistance(max);
    // Worked out once from the first maximum: 10 gives 3, so shortening that rope to 5 still
    // leaves the maximum above the minimum.
    joint.SetMinDistance(max * 0.3f);
    joint.SetSpring(4.5f);
    joint.SetDamper(7);
    joint.SetMassScale(4.5f);
    return joint;
  }
  float Distance(const Vec3& anchor) const {
    return Vec3::Distance(hero_.transform().position(), anchor);
  }
  GameObject& hero_;
  Rigidbody* rb_;
};

TEST_F(SpringJointComponent, PullsTheHeroInToItsMaximumAndHoldsItThere) {
  const Vec3 anchor{0, 30, 30};
  Attach(anchor, 34);  // 42.4 m away at the start
  float longest = 0;
  for (int i = 0; i < 400; ++i) {
    rb_->AddForce({0, -30, 0}, ForceMode::Acceleration);
    Step(1);
    // Steps 0 to 150 are left for reeling in from 42.4 m; only the 249 after them are measured.
    if (i > 150) longest = std::max(longest, Distance(anchor));
  }
  EXPECT_LE(longest, 34 + 0.025f + 1e-3f);
  EXPECT_GT(longest, 33.9f);  // taut, not slack
}

TEST_F(SpringJointComponent, EditsTakeEffectAndDestroyingRemovesTheRope) {
  const Vec3 anchor{0, 20, 0};
  SpringJoint& joint = Attach(anchor, 10);
  rb_->SetUseGravity(true);
  rb_->SetDrag(0.5f);  // so that it settles below the anchor
  StepSeconds(4);
  EXPECT_NEAR(Distance(anchor), 10.025f, 0.05f);
  joint.SetMaxDistance(5);  // a shorter rope: the hero is drawn up to it
  StepSeconds(4);
  EXPECT_NEAR(Distance(anchor), 5.025f, 0.05f);
  world().DestroyImmediate(joint);
  StepSeconds(1);
  // The fall starts about 5 m below the anchor, where the rope of 5 held the hero, so passing 8 m
  // shows that nothing holds it any more.
  EXPECT_GT(Distance(anchor), 8.0f);  // falls freely
}

TEST_F(SpringJointComponent, AutoConfiguredAnchorIsWhereTheBodyStands) {
  hero_.transform().SetPosition({3, 4, 5});
  auto& joint = hero_.AddComponent<SpringJoint>();
  EXPECT_EQ(joint.connectedAnchor(), Vec3(3, 4, 5));
}

TEST_F(SpringJointComponent, WithoutABodyItWaitsAndSaysSo) {
  GameObject& loose = CreateObject("Loose");
  auto& joint = loose.AddComponent<SpringJoint>();
  joint.SetAutoConfigureConnectedAnchor(false);
  joint.SetConnectedAnchor(Vec3::zero);
  joint.SetMaxDistance(1);
  Step(3);
  // Three steps without a body, yet one warning: it is not repeated each step.
  EXPECT_EQ(log().Count(LogLevel::Warning), 1u);
  auto& body = loose.AddComponent<Rigidbody>();
  body.SetUseGravity(false);
  loose.transform().SetPosition({0, -10, 0});
  Step(50);
  // It starts 10 m away with gravity off, so only the joint can bring it nearer than 9 m.
  EXPECT_LT(Vec3::Distance(loose.transform().position(), joint.connectedAnchor()), 9.0f);
}

}  // namespace
}  // namespace eng::test
