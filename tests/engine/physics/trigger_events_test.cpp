/*
 * Checks which trigger events the bare scene raises, without components or callbacks. The tests
 * put a floating ball in or near a static trigger box, step the scene and count the phases of the
 * events it reports. Events from a step and exits caused by disabling or destroying a collider are
 * read from two separate lists, and the removal list is cleared by the caller.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

struct Counts {
  int enter = 0, stay = 0, exit = 0;
};

// Adds the events to the counts passed in and returns the sum, so a loop can carry a total across
// steps; without a second argument it starts from zero. An event that is not a trigger event fails
// the test.
Counts CountTriggerEvents(std::span<const ContactEvent> events, Counts c = {}) {
  for (const ContactEvent& e : events) {
    EXPECT_TRUE(e.trigger);
    switch (e.phase) {
      case ContactPhase::Enter:
        ++c.enter;
        break;
      case ContactPhase::Stay:
        ++c.stay;
        break;
      case ContactPhase::Exit:
        ++c.exit;
        break;
    }
  }
  return c;
}

// A ball of radius 0.5 with no gravity, so that only the given velocity moves it, and no sleeping,
// so that it stays active while at rest.
BodyId FloatingBall(PhysicsScene& scene, const Vec3& at, const Vec3& velocity) {
  BodyDesc b;
  b.pose.position = at;
  b.useGravity = false;
  b.angularDrag = 0;
  b.canSleep = false;
  const BodyId body = scene.CreateBody(b);
  ColliderDesc d;
  d.shape = ShapeDesc::Sphere(0.5f);
  d.body = body;
  scene.CreateCollider(d);
  scene.SetVelocity(body, velocity);
  return body;
}

TEST(TriggerEvents, SpherePassingThroughABoxEntersStaysAndExitsOnce) {
  // The sphere moves 0.1 per step from x = -5.05; it overlaps the 2 m box while its centre is
  // within 1.5 of the box's, which is true at the start of 30 consecutive steps.
  PhysicsScene scene;
  StaticBox(scene, Vec3::zero, {2, 2, 2}, 0, true);
  FloatingBall(scene, {-5.05f, 0, 0}, {5, 0, 0});
  Counts c;
  int enterStep = -1, exitStep = -1;
  // Step i starts at x = -5.05 + 0.1 i. It is within 1.5 from i = 36 (-1.45) to i = 65 (1.45): one
  // enter, 29 stays, then the exit at 66, which is 30 steps after the enter. The odd 0.05 keeps
  // the positions off the exact limit.
  for (int i = 0; i < 100; ++i) {
    scene.Step(kDt);
    const Counts before = c;
    c = CountTriggerEvents(scene.Events(), c);
    if (c.enter > before.enter) enterStep = i;
    if (c.exit > before.exit) exitStep = i;
  }
  EXPECT_EQ(c.enter, 1);
  EXPECT_EQ(c.stay, 29);
  EXPECT_EQ(c.exit, 1);
  EXPECT_EQ(exitStep - enterStep, 30);
}

TEST(TriggerEvents, OverlapIsExactNotBoundingBoxes) {
  // A sphere beside a box's corner: their bounding boxes overlap, the shapes do not.
  PhysicsScene scene;
  StaticBox(scene, Vec3::zero, {2, 2, 2}, 0, true);
  // The ball's bounds begin at 0.9 and the box ends at 1, so the bounds overlap. The corner at (1,
  // 1) is 0.57 from the centre, more than the radius of 0.5.
  FloatingBall(scene, {1.4f, 1.4f, 0}, Vec3::zero);
  StepFor(scene, 3);
  EXPECT_TRUE(scene.Events().empty());
}

enum class Removal { DisableVisitor, DestroyVisitor, DisableVolume, DestroyVolume };

class TriggerRemoval : public ::testing::TestWithParam<Removal> {};

TEST_P(TriggerRemoval, RaisesExactlyOneExit) {
  PhysicsScene scene;
  const ColliderId volume = StaticBox(scene, Vec3::zero, {4, 4, 4}, 0, true);
  const BodyId ball = FloatingBall(scene, Vec3::zero, Vec3::zero);
  // A second, smaller collider on the same body, also inside the box, so that one can go while the
  // other stays.
  const ColliderId visitor = scene.CreateCollider(
      {ShapeDesc::Sphere(0.2f), ball, RigidPose{{0, 1, 0}, Quat::identity}, 0, false, false});
  StepFor(scene, 3);
  ASSERT_EQ(CountTriggerEvents(scene.Events()).stay, 2);  // both colliders of the ball inside

  switch (GetParam()) {
    case Removal::DisableVisitor:
      scene.SetColliderEnabled(visitor, false);
      break;
    case Removal::DestroyVisitor:
      scene.DestroyCollider(visitor);
      break;
    case Removal::DisableVolume:
      scene.SetColliderEnabled(volume, false);
      break;
    case Removal::DestroyVolume:
      scene.DestroyCollider(volume);
      break;
  }
  const bool volumeGone =
      GetParam() == Removal::DisableVolume || GetParam() == Removal::DestroyVolume;
  // Read before any further step: the exits are there as soon as the collider is removed.
  const Counts removed = CountTriggerEvents(scene.RemovalEvents());
  // Losing the volume ends both pairs; losing the visitor ends only its own.
  EXPECT_EQ(removed.exit, volumeGone ? 2 : 1);
  EXPECT_EQ(removed.enter + removed.stay, 0);
  scene.ClearRemovalEvents();

  StepFor(scene, 2);
  const Counts after = CountTriggerEvents(scene.Events());
  EXPECT_EQ(after.exit, 0);  // not raised a second time by the step
  // With the visitor gone, the ball's first collider is still inside and goes on staying.
  EXPECT_EQ(after.stay, volumeGone ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerRemoval,
                         ::testing::Values(Removal::DisableVisitor, Removal::DestroyVisitor,
                                           Removal::DisableVolume, Removal::DestroyVolume));

TEST(TriggerEvents, ReEnablingInsideEntersAgain) {
  PhysicsScene scene;
  const ColliderId volume = StaticBox(scene, Vec3::zero, {4, 4, 4}, 0, true);
  FloatingBall(scene, Vec3::zero, Vec3::zero);
  StepFor(scene, 2);
  scene.SetColliderEnabled(volume, false);
  scene.ClearRemovalEvents();
  scene.SetColliderEnabled(volume, true);
  scene.Step(kDt);
  // The pair was already past its enter before the volume was disabled, so this enter shows that
  // it began afresh.
  EXPECT_EQ(CountTriggerEvents(scene.Events()).enter, 1);
}

TEST(TriggerEvents, StaticPairsRaiseNothing) {
  PhysicsScene scene;
  StaticBox(scene, Vec3::zero, {4, 4, 4}, 0, true);
  StaticBox(scene, Vec3::zero, {1, 1, 1});
  StepFor(scene, 3);
  EXPECT_TRUE(scene.Events().empty());
}

}  // namespace
}  // namespace eng::test
