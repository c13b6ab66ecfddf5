/*
 * Checks the queries a game puts to physics: rays, sweeps, lines and overlaps, with their masks,
 * trigger modes and result buffers. Most tests place unit boxes and balls along an axis, so the
 * right distance can be worked out by hand and the object's name tells which one was hit. Results
 * are expected nearest first, and a miss must clear the hit it was given. The last two tests show
 * that a query reads only the world passed to it, and that a world without physics answers without
 * gaining one.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_world.h"

namespace eng::test {
namespace {

class PhysicsQueries : public PhysicsWorld {
 protected:
  // Makes a static box, as it adds no body. The default collider reaches 0.5 each way from its
  // centre, which the distances below count on.
  GameObject& Box(const std::string& name, const Vec3& at, int layer = 0, bool trigger = false) {
    GameObject& o = CreateObject(name);
    o.transform().SetPosition(at);
    o.SetLayer(layer);
    o.AddComponent<BoxCollider>().SetIsTrigger(trigger);
    return o;
  }
};

TEST_F(PhysicsQueries, RaycastReportsColliderBodyAndTransform) {
  // Made first but farthest away, so a result in order of creation would put it in the wrong
  // place.
  Box("Far", {0, 0, 10});
  GameObject& near = Ball("Near", {0, 0, 5});
  GameObject& part = CreateObject("Part", &near);
  part.AddComponent<SphereCollider>().SetCenter({0, 0, -1});  // a second collider on the body
  RaycastHit hit;
  // The direction has length 2, yet the distance comes out in world units: the part's sphere is
  // centred at 5 - 1 = 4 and its near side is at 3.5.
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 2}, hit));
  EXPECT_EQ(hit.collider(), part.GetComponent<SphereCollider>());
  EXPECT_EQ(hit.rigidbody(), near.GetComponent<Rigidbody>());
  EXPECT_EQ(hit.transform(), &near.transform());  // the body's, not the part's
  EXPECT_FLOAT_EQ(hit.distance, 3.5f);

  std::vector<RaycastHit> all;
  Physics::RaycastAll(world(), Vec3::zero, {0, 0, 1}, all);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].collider()->gameObject().name(), "Part");
  EXPECT_EQ(all[1].collider()->gameObject().name(), "Near");
  EXPECT_EQ(all[2].collider()->gameObject().name(), "Far");

  std::array<RaycastHit, 2> buffer;
  // Three colliders lie on the ray and the buffer takes two, so the count stops at 2 and the
  // farthest is the one dropped.
  ASSERT_EQ(Physics::RaycastNonAlloc(world(), Vec3::zero, {0, 0, 1}, buffer), 2);
  EXPECT_EQ(buffer[1].collider()->gameObject().name(), "Near");

  // Destroyed at once, without a step, while hit still refers to its collider.
  world().DestroyImmediate(part);
  EXPECT_EQ(hit.collider(), nullptr);  // a kept hit reads empty, it does not dangle
  EXPECT_EQ(hit.transform(), nullptr);
}

TEST_F(PhysicsQueries, DefaultMasksSkipIgnoreRaycastAndNamedMasksPick) {
  const int ignoreRaycast = Layers::NameToLayer(world(), "Ignore Raycast");
  ASSERT_EQ(ignoreRaycast, 2);
  // The nearest of the three boxes, so whether the ray reports it depends on the mask alone.
  Box("Hidden", {0, 0, 3}, ignoreRaycast);
  Box("Ground", {0, 0, 6}, 8);
  Box("Wall", {0, 0, 9}, 9);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Ground");
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit, 100, Physics::AllLayers));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Hidden");
  // The layer gets its name after the wall was put on it; the mask is built from the number, so
  // that makes no difference.
  Layers::Set(world(), 9, "Climbable");
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit, 100,
                               LayerMask::GetMask(world(), {"Climbable"})));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  // The wall's near face is at 9 - 0.5 = 8.5, just out of reach of a ray of length 8.
  EXPECT_FALSE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit, 8,
                                LayerMask::GetMask(world(), {"Climbable"})));
  // The hit still held the wall from the query before, so the miss must have cleared it.
  EXPECT_EQ(hit.collider(), nullptr);
}

TEST_F(PhysicsQueries, TriggerModesAndTheGlobalSwitch) {
  Box("Water", {0, 0, 3}, 0, true);
  Box("Wall", {0, 0, 6});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Water");
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit, 100,
                               Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  // The global switch decides only for calls that do not name a mode. The explicit Collide below
  // still finds the water, and the same check without it does not.
  Physics::SetQueriesHitTriggers(world(), false);
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Wall");
  EXPECT_TRUE(Physics::CheckSphere(world(), {0, 0, 3}, 0.1f, Physics::AllLayers,
                                   QueryTriggerInteraction::Collide));
  EXPECT_FALSE(Physics::CheckSphere(world(), {0, 0, 3}, 0.1f));
}

TEST_F(PhysicsQueries, SweepsLinesAndOverlaps) {
  Ground();
  Box("Crate", {3, 0.5f, 0});
  RaycastHit hit;
  ASSERT_TRUE(Physics::SphereCast(world(), {0, 5, 0}, 0.2f, {0, -1, 0}, hit, 10));
  // The sphere's centre starts at height 5 and stops a radius above the ground at 0, so it travels
  // 5 - 0.2 = 4.8.
  EXPECT_NEAR(hit.distance, 4.8f, 1e-3f);
  EXPECT_EQ(hit.collider()->gameObject().name(), "Ground");
  ASSERT_TRUE(Physics::Linecast(world(), {0, 0.5f, 0}, {6, 0.5f, 0}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Crate");
  EXPECT_FALSE(Physics::Linecast(world(), {0, 0.5f, 0}, {2, 0.5f, 0}));  // stops short of the crate
  ASSERT_TRUE(Physics::BoxCast(world(), {0, 1, 0}, {0.4f, 0.4f, 0.4f}, {1, 0, 0}, hit,
                               Quat::identity, 10, Physics::AllLayers));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Crate");
  // The box's leading face starts at x = 0.4 and the crate's near face is at 3 - 0.5 = 2.5, so it
  // travels 2.1.
  EXPECT_NEAR(hit.distance, 2.1f, 1e-3f);
  std::vector<Collider*> found;
  // Radius 1 around height 0.5 reaches down to -0.5 and so takes in the ground too.
  Physics::OverlapSphere(world(), {3, 0.5f, 0}, 1, found);
  ASSERT_EQ(found.size(), 2u);  // the ground (older) first
  EXPECT_EQ(found[0]->gameObject().name(), "Ground");
  EXPECT_EQ(found[1]->gameObject().name(), "Crate");
  std::array<Collider*, 1> one{};
  // With half extents of 0.1 the box spans heights 0.4 to 0.6, clear of the ground, so the crate
  // is the only find.
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(world(), {3, 0.5f, 0}, {0.1f, 0.1f, 0.1f}, one), 1);
  EXPECT_EQ(one[0]->gameObject().name(), "Crate");
}

TEST_F(PhysicsQueries, MovedStaticsAndLayerSwitchesTakeEffectAtTheNextStep) {
  GameObject& wall = Box("Wall", {0, 0, 5});
  // Lets physics take in the wall at its first place, so that what follows is a move and not a
  // first placing.
  Step(1);
  wall.transform().SetPosition({0, 0, 20});
  Step(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 19.5f);
  wall.SetLayer(8);
  Step(1);
  // The mask holds every layer but 8, so a miss shows that the wall's new layer has arrived.
  EXPECT_FALSE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, 100, ~(1u << 8)));
}

TEST_F(PhysicsQueries, LayerMatrixSwitchesBodyCollisionsAtRunTime) {
  const int player = 8, props = 12;
  Ground().SetLayer(props);
  GameObject& hero = Ball("Hero", {0, 0.5f, 0});
  hero.SetLayer(player);
  Step(20);
  // Held at its radius above the ground while the two layers still collide; the sinking below is
  // then due to the switch.
  EXPECT_NEAR(hero.transform().position().y, 0.5f, 0.02f);
  Physics::IgnoreLayerCollision(world(), player, props);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(world(), props, player));
  Step(30);
  EXPECT_LT(hero.transform().position().y, -0.5f);
  Physics::IgnoreLayerCollision(world(), player, props, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(world(), props, player));
}

// Each call reads the physics of the world it is given, whatever another world holds.
TEST_F(PhysicsQueries, EachWorldIsAskedAboutItsOwnPhysics) {
  Box("Here", {0, 0, 5});
  World other;
  GameObject& there = other.CreateGameObject("There");
  // The boxes lie on opposite sides of the origin, so an answer taken from the wrong world shows
  // up as a hit in the wrong direction.
  there.transform().SetPosition({0, 0, -5});
  there.AddComponent<BoxCollider>();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world(), Vec3::zero, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "Here");
  EXPECT_FALSE(Physics::Raycast(world(), Vec3::zero, {0, 0, -1}));
  ASSERT_TRUE(Physics::Raycast(other, Vec3::zero, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider()->gameObject().name(), "There");
  EXPECT_FALSE(Physics::Raycast(other, Vec3::zero, {0, 0, 1}));

  Physics::SetGravity(other, {0, -1, 0});
  Physics::SetQueriesHitTriggers(other, false);
  // Set as (3, 4) and read as (4, 3) in both worlds: it must hold there in either order and must
  // not reach this one.
  Physics::IgnoreLayerCollision(other, 3, 4);
  EXPECT_EQ(Physics::gravity(other), (Vec3{0, -1, 0}));
  EXPECT_EQ(Physics::gravity(world()), (Vec3{0, -9.81f, 0}));
  EXPECT_TRUE(Physics::queriesHitTriggers(world()));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(other, 4, 3));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(world(), 4, 3));
}

// A world with no physics yet: every query hits nothing and clears what it reports into, the
// settings read as their defaults, and setting them neither takes nor makes a physics.
TEST(PhysicsQueriesWithoutAPhysics, HitNothingAndReadTheDefaults) {
  World world;
  // Filled with values no miss should leave, so a query that returns false without writing to its
  // hit is caught.
  const auto stale = [] {
    RaycastHit h;
    h.distance = 7;
    h.point = {1, 2, 3};
    return h;
  };
  const auto cleared = [](const RaycastHit& h) {
    return h.distance == 0 && h.point == Vec3::zero && h.collider() == nullptr;
  };
  const Vec3 o = Vec3::zero;
  const Vec3 z{0, 0, 1};
  const Vec3 half{1, 1, 1};
  const Ray ray{o, z};
  using HitQuery = std::function<bool(RaycastHit&)>;
  // One entry for each overload that reports a single hit; the name tells in a failure which one
  // it was.
  const std::pair<const char*, HitQuery> single[] = {
      {"Raycast", [&](RaycastHit& h) { return Physics::Raycast(world, o, z, h); }},
      {"Raycast ray", [&](RaycastHit& h) { return Physics::Raycast(world, ray, h); }},
      {"Linecast", [&](RaycastHit& h) { return Physics::Linecast(world, o, z, h); }},
      {"SphereCast", [&](RaycastHit& h) { return Physics::SphereCast(world, o, 1, z, h); }},
      {"SphereCast ray", [&](RaycastHit& h) { return Physics::SphereCast(world, ray, 1, h); }},
      {"BoxCast", [&](RaycastHit& h) { return Physics::BoxCast(world, o, half, z, h); }},
      {"CapsuleCast", [&](RaycastHit& h) { return Physics::CapsuleCast(world, o, z, 1, z, h); }},
  };
  for (const auto& [name, query] : single) {
    RaycastHit hit = stale();
    EXPECT_FALSE(query(hit)) << name;
    EXPECT_TRUE(cleared(hit)) << name;
  }
  EXPECT_FALSE(Physics::Raycast(world, o, z));
  EXPECT_FALSE(Physics::Linecast(world, o, z));
  EXPECT_FALSE(Physics::CheckSphere(world, o, 100));

  // Starts with an entry in it, so a query that only appends, or does nothing, leaves the list
  // non-empty.
  std::vector<RaycastHit> hits{stale()};
  Physics::RaycastAll(world, o, z, hits);
  EXPECT_TRUE(hits.empty());
  hits.assign(1, stale());
  Physics::SphereCastAll(world, o, 1, z, hits);
  EXPECT_TRUE(hits.empty());
  std::vector<Collider*> found{nullptr};
  Physics::OverlapSphere(world, o, 5, found);
  EXPECT_TRUE(found.empty());
  found.assign(1, nullptr);
  Physics::OverlapBox(world, o, half, found);
  EXPECT_TRUE(found.empty());
  std::array<RaycastHit, 2> hitBuffer{};
  std::array<Collider*, 2> colliderBuffer{};
  EXPECT_EQ(Physics::RaycastNonAlloc(world, o, z, hitBuffer), 0);
  EXPECT_EQ(Physics::SphereCastNonAlloc(world, o, 1, z, hitBuffer), 0);
  EXPECT_EQ(Physics::BoxCastNonAlloc(world, o, half, z, hitBuffer), 0);
  EXPECT_EQ(Physics::OverlapSphereNonAlloc(world, o, 5, colliderBuffer), 0);
  EXPECT_EQ(Physics::OverlapBoxNonAlloc(world, o, half, colliderBuffer), 0);

  // With no physics to hold them, these settings are dropped, and the reads below give the
  // defaults.
  Physics::SetGravity(world, {0, -1, 0});
  Physics::SetQueriesHitTriggers(world, false);
  Physics::IgnoreLayerCollision(world, 3, 4);
  EXPECT_EQ(Physics::gravity(world), (Vec3{0, -9.81f, 0}));
  EXPECT_TRUE(Physics::queriesHitTriggers(world));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(world, 3, 4));
  // Asked last, after every query and setter above, to show that none of them created a physics
  // system on the way.
  EXPECT_EQ(PhysicsSystem::For(world), nullptr);
}

}  // namespace
}  // namespace eng::test
