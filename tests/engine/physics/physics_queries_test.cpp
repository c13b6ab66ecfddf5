#include <gtest/gtest.h>

#include <array>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class PhysicsQueries : public PhysicsWorld {
 protected:
  GameObject& Box(const std::string& name, const Vec3& at, int layer = 0, bool trigger = false) {
    GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().SetIsTrigger(trigger);
    return o;
  }
};

TEST_F(PhysicsQueries, RaycastReportsColliderBodyAndTransform) {
  Box("Far", {0, 0, 10});
  GameObject& near = Ball("Near", {0, 0, 5});
  GameObject& part = CreateObject("Part", &near);
  part.AddComponent<SphereCollider>().SetCenter({0, 0, -1});  // a second collider on the body
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider(), part.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody(), near.GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &near.transform());  // the body's, not the part's
  EXPECT_FLOAT_EQ(hit.distance, 3.5f);

  std::vector<RaycastHit> all;
  Physics::RaycastAll(Vec3::zero, {0, 0, 1}, all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider()->gameObject().name(), "Part");
  EXPECT_EQ(all[1].collider()->gameObject().name(), "Near");
  EXPECT_EQ(all[2].collider()->gameObject().name(), "Far");

  std::array<RaycastHit, 2> buffer;
  ASSERT_EQ(Physics::RaycastNonAlloc(Vec3::zero, {0, 0, 1}, buffer), 2);
  EXPECT_EQ(buffer[1].collider()->gameObject().name(), "Near");

  world().DestroyImmediate(part);
  EXPECT_EQ(hit.collider(), nullptr);  // a kept hit reads empty, it does not dangle
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(PhysicsQueries, DefaultMasksSkipIgnoreRaycastAndNamedMasksPick) {
  const int ignoreRaycast = Layers::NameToLayer("Ignore Raycast");
  ASSERT_EQ(ignoreRaycast, 2);
  Box("Hidden", {0, 0, 3}, ignoreRaycast);
  Box("Ground", {0, 0, 6}, 8);
  Box("Wall", {0, 0, 9}, 9);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Ground");
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit, 100, Physics::AllLayers));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Hidden");
  Layers::Set(9, "Climbable");
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit, 100, LayerMask::GetMask({"Climbable"})));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit, 8, LayerMask::GetMask({"Climbable"})));
  EXPECT_EQ(hit.collider(), nullptr);
}

TEST_F(PhysicsQueries, TriggerModesAndTheGlobalSwitch) {
  Box("Water", {0, 0, 3}, 0, true);
  Box("Wall", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Water");
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit, 100, Physics::DefaultRaycastLayers,
                               QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  Physics::SetQueriesHitTriggers(false);
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  EXPECT_TRUE(
      Physics::CheckSphere({0, 0, 3}, 0.1f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::CheckSphere({0, 0, 3}, 0.1f));
}

TEST_F(PhysicsQueries, SweepsLinesAndOverlaps) {
  Ground();
  Box("Crate", {3, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast({0, 5, 0}, 0.2f, {0, -1, 0}, hit, 10));
  EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
  EXPECT_EQ(hit.collider()->gameObject().name(), "Ground");
  ASSERT_TRUE(Physics::Linecast({0, 0.5f, 0}, {6, 0.5f, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Crate");
  EXPECT_FALSE(Physics::Linecast({0, 0.5f, 0}, {2, 0.5f, 0}));  // stops short of the crate
  ASSERT_TRUE(Physics::BoxCast({0, 1, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, hit, Quat::identity, 10,
                               Physics::AllLayers));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Crate");
  EXPECT_NEAR(hit.distance, 2.1f, 1e-3f);
  std::vector<Collider*> found;
  Physics::OverlapSphere({3, 0.5f, 0}, 1, found);
  ASSERT_EQ(found.size(), 2u);  // the ground (older) first
  EXPECT_EQ(found[0]->gameObject().name(), "Ground");
  EXPECT_EQ(found[1]->gameObject().name(), "Crate");
  std::array<Collider*, 1> one{};
  EXPECT_EQ(Physics::OverlapBoxNonAlloc({3, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, one), 1);
  EXPECT_EQ(one[0]->gameObject().name(), "Crate");
}

TEST_F(PhysicsQueries, MovedStaticsAndLayerSwitchesTakeEffectAtTheNextStep) {
  GameObject& wall = Box("Wall", {0, 0, 5});
  Step(1);
  wall.transform().SetPosition({0, 0, 20});
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.5f);
  wall.SetLayer(8);
  Step(1);
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, {0, 0, 1}, 100, ~(1u << 8)));
}

TEST_F(PhysicsQueries, LayerMatrixSwitchesBodyCollisionsAtRunTime) {
  const int player = 8, props = 12;
  Ground().SetLayer(props);
  GameObject& hero = Ball("Hero", {0, 0.5f, 0});
  hero.SetLayer(player);
  Step(20);
  EXPECT_NEAR(hero.transform().position().y, 0.5f, 0.02f);
  Physics::IgnoreLayerCollision(player, props);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(props, player));
  Step(30);
  EXPECT_LT(hero.transform().position().y, -0.5f);
  Physics::IgnoreLayerCollision(player, props, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(props, player));
}

TEST(PhysicsQueriesWithoutAWorld, HitNothing) {
  RaycastHit hit;
  EXPECT_FALSE(Physics::Raycast(Vec3::zero, {0, 0, 1}, hit));
  std::vector<Collider*> found{nullptr};
  Physics::OverlapSphere(Vec3::zero, 5, found);
  EXPECT_TRUE(found.empty());
}

}  // namespace
}  // namespace eng::test
