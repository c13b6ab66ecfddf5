#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/spring_rope.h"
#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

SpringSettings SwingRope(const Vec3& anchor, float entryDistance) {
  SpringSettings s;
  s.connectedAnchor = anchor;
  s.maxDistance = entryDistance * 0.8f;
  s.minDistance = entryDistance * 0.25f;
  s.spring = 4.5f;
  s.damper = 7;
  s.massScale = 4.5f;
  return s;
}

BodyId Hero(PhysicsScene& scene, const Vec3& at, bool gravity = false) {
  BodyDesc d;
  d.mass = 70;
  d.useGravity = gravity;
  d.canSleep = false;
  d.constraints = RigidbodyConstraints::FreezeRotation;
  d.pose.position = at;
  return scene.CreateBody(d);
}

TEST(SpringJoint, OneStepMatchesTheHandWorkedValues) {
  // 30 m below the anchor, maximum 25 m, tolerance 0.025, dt 0.02; k = 4.5 * 4.5 = 20.25,
  // c = 7 * 4.5 = 31.5.
  // Spring on the body, stretch 30 - 25.025 = 4.975: radial speed (v - 2.014875) / 1.6381.
  // Reel of the rope, excess 30 - 25 = 5, critically damped (2 sqrt(k) = 9): reel speed
  // -2.025 / 1.1881, the rope 30 + dt * that long after the step.
  const float reel = 2.025f / 1.1881f;
  struct Case {
    const char* what;
    float startUp;  // towards the anchor
    float expectedUp;
  };
  for (const Case c :
       {Case{"at rest: the reel draws it in", 0, reel},
        Case{"rising fast: the spring and damper decide", 3, (3 + 2.014875f) / 1.6381f},
        Case{"falling away: the rope holds and reels", -3, reel}}) {
    PhysicsScene scene;
    const BodyId hero = Hero(scene, {0, -30, 0});
    scene.SetVelocity(hero, {0, c.startUp, 0});
    SpringSettings s;
    s.maxDistance = 25;
    s.spring = 4.5f;
    s.damper = 7;
    s.massScale = 4.5f;
    scene.CreateSpring(hero, Vec3::zero, s);
    scene.Step(kDt);
    EXPECT_NEAR(scene.Velocity(hero).y, c.expectedUp, 1e-4f) << c.what;
    EXPECT_NEAR(scene.Velocity(hero).x, 0, 1e-6f) << c.what;
  }
}

TEST(SpringJoint, SlackInsideTheBandAndPushesBelowTheMinimum) {
  PhysicsScene scene;
  const BodyId inside = Hero(scene, {0, -20, 0});
  const BodyId tooClose = Hero(scene, {10, -2, 0});
  SpringSettings s;
  s.maxDistance = 25;
  s.minDistance = 5;
  scene.CreateSpring(inside, Vec3::zero, s);
  s.connectedAnchor = {10, 0, 0};
  scene.CreateSpring(tooClose, Vec3::zero, s);
  scene.Step(kDt);
  EXPECT_EQ(scene.Velocity(inside), Vec3::zero);
  EXPECT_LT(scene.Velocity(tooClose).y, 0.0f);  // pushed away from the anchor
}

// The game's swing: a 70 kg hero whose own gravity (30 m/s^2 here) is an acceleration, the
// attach point 30 ahead and 30 above, the rope's maximum 0.8 of the entry distance, spring 4.5,
// damper 7, mass scale 4.5, an 8 m/s push along the velocity at entry, up to 10 s of swing.
struct SwingRun {
  float entryDistance = 0;
  float maxDistance = 0;
  float longest = 0;           // over the whole swing
  float longestAfterReel = 0;  // once the rope first reached its maximum
  float reelTime = -1;         // when it first came within maximum + tolerance
  float highestZ = 0;
};

SwingRun RunSwing(float springValue, float gravity, Vec3 velocity) {
  PhysicsScene scene;
  const BodyId hero = Hero(scene, Vec3::zero);
  const Vec3 anchor{0, 30, 30};
  SwingRun run;
  run.entryDistance = anchor.Magnitude();
  SpringSettings s = SwingRope(anchor, run.entryDistance);
  s.spring = springValue;
  run.maxDistance = s.maxDistance;
  scene.CreateSpring(hero, Vec3::zero, s);
  scene.SetVelocity(hero, velocity);
  scene.AddForce(hero, velocity.Normalized() * 8, ForceMode::VelocityChange);
  for (int i = 0; i < 500; ++i) {
    scene.AddForce(hero, {0, -gravity, 0}, ForceMode::Acceleration);
    scene.Step(kDt);
    const Vec3 p = scene.BodyPose(hero).position;
    const float d = Vec3::Distance(p, s.connectedAnchor);
    run.longest = std::max(run.longest, d);
    if (run.reelTime < 0 && d <= s.maxDistance + s.tolerance + 1e-3f) {
      run.reelTime = (i + 1) * kDt;
    }
    if (run.reelTime >= 0) run.longestAfterReel = std::max(run.longestAfterReel, d);
    run.highestZ = std::max(run.highestZ, p.z);
  }
  return run;
}

TEST(SpringJoint, GameSwingNeverStretchesPastItsMaximum) {
  for (float springValue : {4.5f, 10.0f}) {
    for (const Vec3 v : {Vec3{0, -5, 25}, Vec3{0, -20, 40}, Vec3{0, 0, 5}}) {
      const SwingRun run = RunSwing(springValue, 30, v);
      SCOPED_TRACE(testing::Message() << "spring " << springValue << " v " << v.y << "," << v.z);
      // Never longer than at entry, reeled in within the swing, then held at the maximum.
      EXPECT_LE(run.longest, run.entryDistance + 1e-3f);
      ASSERT_GE(run.reelTime, 0.0f);
      EXPECT_LT(run.reelTime, 3.0f);
      EXPECT_LE(run.longestAfterReel, run.maxDistance + 0.025f + 1e-3f);
      // A pendulum: the hero swings through under the attach point and out beyond it.
      EXPECT_GT(run.highestZ, 30.0f);
    }
  }
}

TEST(SpringJoint, MovingThePivotSlackensTheRopeInsteadOfYanking) {
  // Steering moves the pivot 33 m at once. A rope that kept its old length would have to drag
  // the hero metres in one step; a re-anchored rope starts again from the hero's distance.
  PhysicsScene scene;
  const BodyId hero = Hero(scene, Vec3::zero);
  SpringSettings s = SwingRope({0, 30, 30}, Vec3{0, 30, 30}.Magnitude());
  const SpringId spring = scene.CreateSpring(hero, Vec3::zero, s);
  scene.SetVelocity(hero, {0, -5, 25});
  for (int i = 0; i < 100; ++i) {
    scene.AddForce(hero, {0, -30, 0}, ForceMode::Acceleration);
    scene.Step(kDt);
  }
  s.connectedAnchor += Vec3{20, -26.7f, 0};
  scene.SetSpring(spring, Vec3::zero, s);
  const Vec3 before = scene.BodyPose(hero).position;
  const Vec3 v = scene.Velocity(hero);
  scene.AddForce(hero, {0, -30, 0}, ForceMode::Acceleration);
  scene.Step(kDt);
  const Vec3 moved = scene.BodyPose(hero).position - before;
  EXPECT_LT((moved - v * kDt).Magnitude(), 0.5f);
}

TEST(SpringJoint, RemovedSpringNoLongerPulls) {
  PhysicsScene scene;
  const BodyId hero = Hero(scene, {0, -30, 0});
  SpringSettings s;
  s.maxDistance = 10;
  const SpringId spring = scene.CreateSpring(hero, Vec3::zero, s);
  scene.DestroySpring(spring);
  EXPECT_FALSE(scene.IsValid(spring));
  scene.Step(kDt);
  EXPECT_EQ(scene.Velocity(hero), Vec3::zero);
  EXPECT_THROW(scene.SetSpring(spring, Vec3::zero, s), std::out_of_range);
}

TEST(SpringJoint, DestroyingTheBodyRemovesItsSprings) {
  PhysicsScene scene;
  const BodyId hero = Hero(scene, {0, -30, 0});
  const SpringId spring = scene.CreateSpring(hero, Vec3::zero, SpringSettings{});
  scene.DestroyBody(hero);
  EXPECT_FALSE(scene.IsValid(spring));
  scene.Step(kDt);  // nothing left to reach the dead body
}

}  // namespace
}  // namespace eng::test
