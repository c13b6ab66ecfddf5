/*
 * Checks the questions a PhysicsScene answers about its colliders: rays, swept shapes, overlaps,
 * closest points and bounds. Each test fills its own scene, mostly with boxes placed so that the
 * right answer can be worked out by hand, then compares the collider id and the distance or point
 * returned. Many queries run without any step, so a collider must be found as soon as it is
 * created or moved. Results go into spans owned by the caller, whose size limits how many are
 * written.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "tests/engine/physics/scene_test_util.h"

namespace eng::test {
namespace {

constexpr Vec3 kForward{0, 0, 1};

TEST(SceneQueries, NearestHitComesFirstWhateverTheCreationOrder) {
  PhysicsScene scene;
  // Created first but farther away, so an answer in creation order would be caught.
  const ColliderId far = StaticBox(scene, {0, 0, 10}, {1, 1, 1});
  const ColliderId near = StaticBox(scene, {0, 0, 5}, {1, 1, 1});
  SceneHit hit;
  ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, near);
  // The box is 1 deep and centred at z = 5, so its near face is at 5 - 0.5 = 4.5.
  EXPECT_FLOAT_EQ(hit.distance, 4.5f);
  EXPECT_EQ(hit.point, Vec3(0, 0, 4.5f));
  EXPECT_EQ(hit.normal, Vec3(0, 0, -1));
  EXPECT_TRUE(hit.body.IsNull());

  std::array<SceneHit, 4> all;
  ASSERT_EQ(scene.RaycastAll(Vec3::zero, kForward, 100, {}, all), 2);
  EXPECT_EQ(all[0].collider, near);
  EXPECT_EQ(all[1].collider, far);
  EXPECT_FLOAT_EQ(all[1].distance, 9.5f);
  // A buffer too small keeps the nearest.
  ASSERT_EQ(scene.RaycastAll(Vec3::zero, kForward, 100, {}, std::span(all).first(1)), 1);
  EXPECT_EQ(all[0].collider, near);
  // The near face is at 4.5, so a ray 4.4 long stops 0.1 short of it.
  EXPECT_FALSE(scene.Raycast(Vec3::zero, kForward, 4.4f, {}));
}

TEST(SceneQueries, EqualDistancesFollowCreationOrder) {
  PhysicsScene scene;
  const ColliderId first = StaticBox(scene, {0, 0, 5}, {1, 1, 1});
  // The three boxes differ in width and height but share depth and centre, so each front face lies
  // at z = 4.5 and only creation order can break the tie.
  const ColliderId second = StaticBox(scene, {0, 0, 5}, {2, 2, 1});
  const ColliderId third = StaticBox(scene, {0, 0, 5}, {1, 3, 1});
  // Repeated because the order must also hold from one query to the next on an unchanged scene.
  for (int run = 0; run < 3; ++run) {
    std::array<SceneHit, 4> all;
    ASSERT_EQ(scene.RaycastAll(Vec3::zero, kForward, 100, {}, all), 3);
    EXPECT_EQ(all[0].collider, first);
    EXPECT_EQ(all[1].collider, second);
    EXPECT_EQ(all[2].collider, third);
    SceneHit hit;
    ASSERT_TRUE(scene.SphereCast({0, 0, -2}, 0.2f, kForward, 100, {}, &hit));
    EXPECT_EQ(hit.collider, first);
  }
}

TEST(SceneQueries, AQueryStartingInsideAColliderDoesNotReportIt) {
  PhysicsScene scene;
  // This box reaches 1 m each way from the origin, so it wholly encloses the ray's start and the
  // sphere and box cast from there.
  const ColliderId around = StaticBox(scene, Vec3::zero, {2, 2, 2});
  const ColliderId beyond = StaticBox(scene, {0, 0, 5}, {1, 1, 1});
  const Ball ball = DynamicBall(scene, {0, 10, 0});
  SceneHit hit;
  ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, beyond);
  ASSERT_TRUE(scene.SphereCast(Vec3::zero, 0.5f, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, beyond);
  ASSERT_TRUE(
      scene.BoxCast(Vec3::zero, {0.3f, 0.3f, 0.3f}, kForward, Quat::identity, 100, {}, &hit));
  EXPECT_EQ(hit.collider, beyond);
  // Like the hero's ground probe, which starts inside its own capsule.
  ASSERT_TRUE(scene.Raycast({0, 10, 0}, {0, -1, 0}, 100, {}, &hit));
  // The ray starts at the ball's centre, passes over the ball and stops on top of the large box at
  // y = 1.
  EXPECT_EQ(hit.collider, around);
  EXPECT_NE(hit.collider, ball.collider);
}

// One shape cast down from the same point. The distance is how far the shape travels before
// touching, not how far its centre is from the ground.
struct CastCase {
  const char* name;
  int kind;  // 0 ray, 1 sphere, 2 box, 3 capsule
  float expectedDistance;
};

class CastsOntoGround : public ::testing::TestWithParam<CastCase> {};

TEST_P(CastsOntoGround, StopWhereTheShapeTouches) {
  PhysicsScene scene;
  const ColliderId ground = StaticBox(scene, {0, -0.5f, 0}, {20, 1, 20});
  const Vec3 from{1, 5, 2};
  // Its length is 3, yet distances must come out in metres. Measured in lengths of this vector,
  // the ray would report 5 / 3 instead of 5.
  const Vec3 down{0, -3, 0};  // not unit on purpose
  SceneHit hit;
  bool found = false;
  switch (GetParam().kind) {
    case 0:
      found = scene.Raycast(from, down, 50, {}, &hit);
      break;
    case 1:
      found = scene.SphereCast(from, 0.5f, down, 50, {}, &hit);
      break;
    case 2:
      // The box is given by half extents, so its underside is 1 below the centre and it travels 5
      // - 1 = 4. Turning it about y does not change that height.
      found = scene.BoxCast(from, {0.5f, 1, 0.5f}, down, Quat::Euler(0, 30, 0), 50, {}, &hit);
      break;
    case 3:
      // The two points are the centres of the end caps. The lower one is at y = 5, so the capsule
      // travels 5 - 0.25 = 4.75.
      found = scene.CapsuleCast(from, from + Vec3{0, 1, 0}, 0.25f, down, 50, {}, &hit);
      break;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.collider, ground);
  EXPECT_NEAR(hit.distance, GetParam().expectedDistance, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
  // Checked loosely, because the box lands on a whole face and has no single point of contact.
  EXPECT_NEAR(hit.point.x, 1.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CastsOntoGround,
                         ::testing::Values(CastCase{"ray", 0, 5}, CastCase{"sphere", 1, 4.5f},
                                           CastCase{"box", 2, 4}, CastCase{"capsule", 3, 4.75f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SceneQueries, LayerMasksAndTriggerModesFilter) {
  PhysicsScene scene;
  // Along the ray the trigger comes first at 2.5, then this box at 4.5, then the plain one at 7.5.
  // Each filter that drops a nearer box changes the answer to the next.
  const ColliderId onThree = StaticBox(scene, {0, 0, 5}, {1, 1, 1}, 3);
  const ColliderId trigger = StaticBox(scene, {0, 0, 3}, {1, 1, 1}, 0, true);
  const ColliderId plain = StaticBox(scene, {0, 0, 8}, {1, 1, 1}, 0);
  struct Case {
    std::uint32_t mask;
    QueryTriggerInteraction mode;
    bool globalHitsTriggers;
    ColliderId expected;
  };
  // The global switch counts only under UseGlobal, so the Ignore and Collide rows against the full
  // mask set it the opposite way. In the fifth row the mask removes layer 3 and Ignore removes the
  // trigger, which leaves the plain box.
  const Case cases[] = {
      {~0u, QueryTriggerInteraction::UseGlobal, true, trigger},
      {~0u, QueryTriggerInteraction::UseGlobal, false, onThree},
      {~0u, QueryTriggerInteraction::Ignore, true, onThree},
      {~0u, QueryTriggerInteraction::Collide, false, trigger},
      {~(1u << 3), QueryTriggerInteraction::Ignore, true, plain},
      {1u << 3, QueryTriggerInteraction::Collide, true, onThree},
  };
  for (const Case& c : cases) {
    scene.SetQueriesHitTriggers(c.globalHitsTriggers);
    SceneHit hit;
    ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {c.mask, c.mode, {}}, &hit));
    EXPECT_EQ(hit.collider, c.expected) << c.mask << " " << static_cast<int>(c.mode);
  }
  // No collider is on layer 7, so the mask alone empties the result.
  EXPECT_FALSE(scene.Raycast(Vec3::zero, kForward, 100, {1u << 7, {}, {}}));
}

TEST(SceneQueries, OverlapsListTouchingCollidersInCreationOrder) {
  PhysicsScene scene;
  // Its near face is at x = 1.5, exactly the radius used below: just touching counts as an
  // overlap.
  const ColliderId a = StaticBox(scene, {2, 0, 0}, {1, 1, 1});
  const Ball ball = DynamicBall(scene, {-1.2f, 0, 0});
  const ColliderId c = StaticBox(scene, {0, 1.4f, 0}, {1, 1, 1});
  StaticBox(scene, {0, 0, 3}, {1, 1, 1});        // out of reach
  // The nearest corner is at (1.1, 1.1), about 1.56 from the origin and so outside 1.5, though
  // both coordinates are within it. A test of bounds alone would wrongly list this box.
  StaticBox(scene, {1.6f, 1.6f, 0}, {1, 1, 1});  // bounds overlap, its corner does not
  std::array<ColliderId, 8> out;
  ASSERT_EQ(scene.OverlapSphere(Vec3::zero, 1.5f, {}, out), 3);
  EXPECT_EQ(out[0], a);
  EXPECT_EQ(out[1], ball.collider);
  EXPECT_EQ(out[2], c);
  EXPECT_EQ(scene.CountOverlapSphere(Vec3::zero, 1.5f, {}), 3);
  // With room for two, the call returns 2, the number written, and keeps the earliest created.
  // CountOverlapSphere above has no such limit.
  ASSERT_EQ(scene.OverlapSphere(Vec3::zero, 1.5f, {}, std::span(out).first(2)), 2);
  EXPECT_EQ(out[1], ball.collider);
  EXPECT_TRUE(scene.CheckSphere(Vec3::zero, 1.5f, {}));
  EXPECT_FALSE(scene.CheckSphere({0, -5, 0}, 1.0f, {}));
  ASSERT_EQ(scene.OverlapBox({2, 0, 0}, {0.2f, 0.2f, 0.2f}, Quat::identity, {}, out), 1);
  EXPECT_EQ(out[0], a);
}

TEST(SceneQueries, MovedCollidersAreFoundWhereTheyNowAre) {
  PhysicsScene scene;
  const ColliderId box = StaticBox(scene, {0, 0, 5}, {1, 1, 1});
  // No step follows, so the query itself has to see the new pose: 20 - 0.5 = 19.5.
  scene.SetColliderPose(box, {{0, 0, 20}, Quat::identity});
  SceneHit hit;
  ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {}, &hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.5f);
  const Ball ball = DynamicBall(scene, {0, 0, 10});
  // The same for a body: its collider must follow at once, giving 12 - 0.5 = 11.5, in front of the
  // box.
  scene.TeleportBody(ball.body, {{0, 0, 12}, Quat::identity});
  ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, ball.collider);
  EXPECT_FLOAT_EQ(hit.distance, 11.5f);
  EXPECT_EQ(hit.body, ball.body);
}

// Bounds of moving bodies are refreshed at the first query after a step, by rays and by
// overlaps alike, however many steps went by without a query, and for a body knocked out of
// the bounds the step began with as much as for one that flew there.
TEST(SceneQueries, BodiesAreFoundWhereTheLastStepLeftThem) {
  PhysicsScene scene;
  const Ball ball = DynamicBall(scene, {0, 0, 10});
  scene.SetVelocity(ball.body, {50, 0, 0});  // a metre a step: out of its old bounds each step
  SceneHit hit;
  std::array<ColliderId, 4> found{};
  for (int steps = 1; steps <= 3; ++steps) {
    scene.Step(kDt);
    const float x = scene.BodyPose(ball.body).position.x;
    ASSERT_NEAR(x, static_cast<float>(steps), 1e-3f);
    EXPECT_TRUE(scene.Raycast({x, 0, 0}, kForward, 100, {}, &hit)) << "after step " << steps;
    // One metre back is where the ball stood a step ago. Its radius is 0.5, so a hit here would
    // mean the query used an old position.
    EXPECT_FALSE(scene.Raycast({x - 1, 0, 0}, kForward, 100, {}, &hit)) << "after step " << steps;
  }
  StepFor(scene, 2);  // no query between these two
  const float x = scene.BodyPose(ball.body).position.x;
  EXPECT_EQ(scene.OverlapSphere({x, 0, 10}, 0.1f, {}, found), 1);
  EXPECT_EQ(scene.OverlapSphere({x - 1, 0, 10}, 0.1f, {}, found), 0);

  // A ball at rest, struck by one touching it: only the step's contacts set it moving, so the
  // bounds made as the step began are where it stood.
  const Ball still = DynamicBall(scene, {0, 0, 30});
  const Ball striker = DynamicBall(scene, {-1, 0, 30});
  scene.SetVelocity(striker.body, {40, 0, 0});
  scene.Step(kDt);
  const Vec3 knocked = scene.BodyPose(still.body).position;
  // Makes the next ray meaningful: it runs at x above 0.25 + 0.4 = 0.65, outside the 0.5 the ball
  // used to reach, yet within 0.5 of its new centre.
  ASSERT_GT(knocked.x, 0.25f);
  // Through its far side, beyond where it stood.
  const Vec3 farSide{knocked.x + 0.4f, knocked.y, 0};
  ASSERT_TRUE(scene.Raycast(farSide, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, still.collider);
}

TEST(SceneQueries, MeshesAreHitOnTheirFrontFacesOnly) {
  // A unit cube whose faces point out.
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                    {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
  // The order of the corners decides which side is the front. For the first triangle, 0, 2, 1, the
  // edges (2, 2, 0) and (2, 0, 0) have the cross product (0, 0, -4), pointing out of the face at z
  // = -1.
  mesh->indices = {0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 0, 1, 5, 0, 5, 4,
                   3, 7, 6, 3, 6, 2, 0, 4, 7, 0, 7, 3, 1, 2, 6, 1, 6, 5};
  ASSERT_EQ(mesh->Validate(), "");
  PhysicsScene scene;
  ColliderDesc d;
  d.shape = ShapeDesc::Mesh(mesh);
  d.pose.position = {0, 0, 10};
  const ColliderId cube = scene.CreateCollider(d);
  SceneHit hit;
  ASSERT_TRUE(scene.Raycast(Vec3::zero, kForward, 100, {}, &hit));
  EXPECT_EQ(hit.collider, cube);
  EXPECT_NEAR(hit.distance, 9, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-5f);
  EXPECT_FALSE(scene.Raycast({0, 0, 10}, kForward, 100, {}));  // from inside
  ASSERT_TRUE(scene.SphereCast(Vec3::zero, 0.5f, kForward, 100, {}, &hit));
  // The face is at z = 9, and the sphere's surface leads its centre by 0.5.
  EXPECT_NEAR(hit.distance, 8.5f, 1e-3f);
  // At 8.6 the sphere reaches z = 9.1, so it cuts the face.
  EXPECT_TRUE(scene.CheckSphere({0, 0, 8.6f}, 0.5f, {}));
  EXPECT_EQ(scene.ClosestPoint(cube, {0, 0, 5}), Vec3(0, 0, 9));
}

TEST(SceneQueries, BadMeshesAreRefusedWithTheReason) {
  auto mesh = std::make_shared<TriangleMesh>();
  mesh->vertices = {{0, 0, 0}, {1, 0, 0}};
  mesh->indices = {0, 1, 2};
  // Two vertices allow only indices 0 and 1, so the entry at position 2, whose value is 2, is the
  // first bad one.
  EXPECT_NE(mesh->Validate().find("index 2 is 2"), std::string::npos);
  PhysicsScene scene;
  ColliderDesc d;
  d.shape = ShapeDesc::Mesh(mesh);
  EXPECT_THROW(scene.CreateCollider(d), std::invalid_argument);
  // Both indices are now in range, so only the incomplete triangle is left to complain about.
  mesh->indices = {0, 1};
  EXPECT_NE(mesh->Validate().find("multiple of 3"), std::string::npos);

  // A good mesh still cannot be a trigger or move with a body.
  mesh->vertices.push_back({0, 0, 1});
  // The description was built from this same shared mesh, so the repair reaches it without setting
  // the shape again.
  mesh->indices = {0, 1, 2};
  d.isTrigger = true;
  EXPECT_THROW(scene.CreateCollider(d), std::invalid_argument);
  d.isTrigger = false;
  const ColliderId ground = scene.CreateCollider(d);
  const BodyId body = scene.CreateBody(BodyDesc{});
  EXPECT_THROW(scene.AttachCollider(ground, body, {}), std::invalid_argument);
  EXPECT_THROW(scene.SetColliderTrigger(ground, true), std::invalid_argument);
  // A refused change must leave the collider as it was: solid and without a body.
  EXPECT_FALSE(scene.IsColliderTrigger(ground));
  EXPECT_TRUE(scene.ColliderBody(ground).IsNull());
}

TEST(SceneQueries, ClosestPointAndBoundsOfEachShape) {
  PhysicsScene scene;
  const ColliderId box = StaticBox(scene, {0, 0, 0}, {2, 2, 2});
  ColliderDesc d;
  // The length 3 includes the caps, so the inner segment runs 1.5 - 0.5 = 1 each way from x = 10,
  // from 9 to 11.
  d.shape = ShapeDesc::Capsule(0.5f, 3, 0);  // along x
  d.pose.position = {10, 0, 0};
  const ColliderId capsule = scene.CreateCollider(d);
  EXPECT_EQ(scene.ClosestPoint(box, {5, 0.5f, 0}), Vec3(1, 0.5f, 0));
  EXPECT_EQ(scene.ClosestPoint(box, {0.2f, 0.3f, 0}), Vec3(0.2f, 0.3f, 0));  // inside: itself
  // The nearest point of the segment is (10.5, 0, 0), and the surface lies one radius from it
  // toward the query point. Past the end, the next check gives 11 + 0.5 = 11.5.
  EXPECT_EQ(scene.ClosestPoint(capsule, {10.5f, 4, 0}), Vec3(10.5f, 0.5f, 0));
  EXPECT_EQ(scene.ClosestPoint(capsule, {15, 0, 0}), Vec3(11.5f, 0, 0));
  const Bounds b = scene.ColliderBounds(capsule);
  EXPECT_NEAR(b.Min().x, 8.5f, 1e-5f);
  EXPECT_NEAR(b.Max().x, 11.5f, 1e-5f);
  EXPECT_NEAR(b.Max().y, 0.5f, 1e-5f);
}

TEST(SceneQueries, DegenerateQueriesHitNothing) {
  PhysicsScene scene;
  StaticBox(scene, {0, 0, 5}, {1, 1, 1});
  EXPECT_FALSE(scene.Raycast(Vec3::zero, Vec3::zero, 100, {}));
  EXPECT_FALSE(scene.Raycast(Vec3::zero, kForward, 0, {}));
  EXPECT_FALSE(scene.Raycast(Vec3::zero, kForward, -1, {}));
  EXPECT_FALSE(scene.Raycast(Vec3::zero, {NAN, 0, 1}, 100, {}));
  // Unlike the cases above, an endless ray is a valid query.
  EXPECT_TRUE(scene.Raycast(Vec3::zero, kForward, INFINITY, {}));
}

}  // namespace
}  // namespace eng::test
