/*
 * Checks an axis-aligned box, built from centre and size, and a plane against small tables of
 * hand-worked cases. Most box tests share Box(), whose faces lie at x -1 and 3, y 0 and 2, z -2
 * and 4, so expected values can be read off those numbers. Points on a face, boxes that touch and
 * rays that graze an edge all count as inside or hitting. Growing a box and measuring from a plane
 * are tested directly, without tables.
 */
#include "engine/math/bounds.h"

#include <gtest/gtest.h>

#include "engine/math/plane.h"
#include "tests/engine/math/math_test_support.h"

namespace eng {
namespace {

using mathtest::Near;

// A 4 x 2 x 6 box from (-1, 0, -2) to (3, 2, 4).
Bounds Box() { return Bounds({1, 1, 1}, {4, 2, 6}); }

struct PointCase {
  Vec3 point;
  bool inside;
  Vec3 closest;
};

class BoundsPoints : public testing::TestWithParam<PointCase> {};

TEST_P(BoundsPoints, ContainsAndClosestPointAgree) {
  const PointCase& c = GetParam();
  EXPECT_EQ(Box().Contains(c.point), c.inside);
  EXPECT_TRUE(Near(Box().ClosestPoint(c.point), c.closest));
}

// Each axis is clamped on its own: {-5, 10, -9} is outside on all three and lands on the corner
// {-1, 2, -2}. A point inside comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsPoints,
                         testing::Values(PointCase{{1, 1, 1}, true, {1, 1, 1}},
                                         PointCase{{3, 2, 4}, true, {3, 2, 4}},
                                         PointCase{{3.01f, 1, 1}, false, {3, 1, 1}},
                                         PointCase{{-5, 10, -9}, false, {-1, 2, -2}},
                                         PointCase{{0, -1, 0}, false, {0, 0, 0}}));

struct OverlapCase {
  Bounds other;
  bool intersects;
};

class BoundsOverlap : public testing::TestWithParam<OverlapCase> {};

TEST_P(BoundsOverlap, IsSymmetricAndCountsTouchingFaces) {
  const OverlapCase& c = GetParam();
  EXPECT_EQ(Box().Intersects(c.other), c.intersects);
  EXPECT_EQ(c.other.Intersects(Box()), c.intersects);
}

// The shared box ends at x = 3. A box of size 2 centred at x = 4 starts at 3 and touches it;
// centred at 4.1 it starts at 3.1 and misses. Full containment, as with the 0.1 box, also counts.
INSTANTIATE_TEST_SUITE_P(Cases, BoundsOverlap,
                         testing::Values(OverlapCase{Bounds({2, 1, 1}, {2, 2, 2}), true},
                                         OverlapCase{Bounds({4, 1, 1}, {2, 2, 2}), true},
                                         OverlapCase{Bounds({4.1f, 1, 1}, {2, 2, 2}), false},
                                         OverlapCase{Bounds({1, 1, 1}, {0.1f, 0.1f, 0.1f}), true},
                                         OverlapCase{Bounds({1, 5, 1}, {1, 1, 1}), false}));

TEST(Bounds, EncapsulateGrowsToHoldPointAndBox) {
  Bounds b = Box();
  // Only the sides that fall short move: max x goes from 3 to 5 and min y from 0 to -1.
  b.Encapsulate(Vec3{5, -1, 0});
  EXPECT_TRUE(Near(b.Min(), {-1, -1, -2}));
  EXPECT_TRUE(Near(b.Max(), {5, 2, 4}));
  // This box spans z 9 to 11 and -1 to 1 on the other axes, so only max z changes.
  b.Encapsulate(Bounds({0, 0, 10}, {2, 2, 2}));
  EXPECT_TRUE(Near(b.Max(), {5, 2, 11}));
  EXPECT_TRUE(Near(b.Min(), {-1, -1, -2}));
  b.Encapsulate(Vec3{0, 0, 0});  // already inside: no change
  EXPECT_TRUE(Near(b.Size(), {6, 3, 13}));
}

struct RayCase {
  Ray ray;
  bool hits;
  float distance;
};

class BoundsRay : public testing::TestWithParam<RayCase> {};

TEST_P(BoundsRay, ReportsEntryDistance) {
  const RayCase& c = GetParam();
  // No expected distance is negative, so a hit that leaves this unwritten fails the check below.
  float distance = -1;
  EXPECT_EQ(Box().IntersectRay(c.ray, distance), c.hits);
  EXPECT_EQ(Box().IntersectRay(c.ray), c.hits);
  if (c.hits) {
    EXPECT_NEAR(distance, c.distance, 1e-4f);
  }
}

// From z = -10 to the face at -2 is 8. Direction {1, 1, 0} reaches x = -1 at y = 5, above the top
// at 2, and misses. Direction {4, 0.5, 0} gets there at y = 1.5, having travelled sqrt(16 + 0.25)
// = 4.0311.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoundsRay,
    testing::Values(RayCase{Ray({1, 1, -10}, Vec3::forward), true, 8},
                    RayCase{Ray({1, 1, -10}, {0, 0, 5}), true, 8},  // stored normalised
                    RayCase{Ray({1, 1, -10}, Vec3::back), false, 0},
                    RayCase{Ray({1, 1, 1}, Vec3::right), true, 0},  // starts inside
                    RayCase{Ray({-5, 1, 1}, {1, 1, 0}), false, 0},
                    RayCase{Ray({-5, 1, 1}, {4, 0.5f, 0}), true, 4.0311289f},
                    // Parallel to the x faces: hits only while running between them.
                    RayCase{Ray({0, 1, -5}, Vec3::forward), true, 3},
                    RayCase{Ray({5, 1, -5}, Vec3::forward), false, 0},
                    // Grazing an edge counts.
                    RayCase{Ray({3, 2, -5}, Vec3::forward), true, 3}));

struct PlaneRayCase {
  Ray ray;
  bool hits;
  float enter;
};

class PlaneRaycast : public testing::TestWithParam<PlaneRayCase> {};

TEST_P(PlaneRaycast, GivesSignedEnterDistance) {
  const Plane ground(Vec3::up, Vec3{0, 2, 0});
  const PlaneRayCase& c = GetParam();
  float enter = 99;
  EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
  // Unlike the box test, the distance is checked on misses too: it is negative when the plane lies
  // behind the ray and 0 when the ray runs parallel to it.
  EXPECT_NEAR(enter, c.enter, 1e-4f);
}

// The start is 8 above the plane at y = 2. The slanted ray drops one unit for every sqrt(2)
// travelled, hence 8 * 1.414.
INSTANTIATE_TEST_SUITE_P(Cases, PlaneRaycast,
                         testing::Values(PlaneRayCase{Ray({0, 10, 0}, Vec3::down), true, 8},
                                         PlaneRayCase{Ray({0, 10, 0}, {0, -1, 1}), true,
                                                      8 * 1.41421356f},
                                         PlaneRayCase{Ray({0, 10, 0}, Vec3::up), false, -8},
                                         PlaneRayCase{Ray({0, 10, 0}, Vec3::right), false, 0}));

TEST(Plane, DistanceSideAndClosestPoint) {
  // The normal is passed with length 2, so the distances below come out right only if the plane
  // normalises it.
  const Plane p(Vec3{0, 0, 2}, Vec3{0, 0, 5});  // z = 5, normal +z
  EXPECT_NEAR(p.GetDistanceToPoint({1, 1, 8}), 3, 1e-5f);
  EXPECT_NEAR(p.GetDistanceToPoint({1, 1, 0}), -5, 1e-5f);
  EXPECT_TRUE(p.GetSide({0, 0, 6}));
  EXPECT_FALSE(p.GetSide({0, 0, 4}));
  EXPECT_TRUE(Near(p.ClosestPointOnPlane({3, -2, -7}), {3, -2, 5}));
  // Three points wound so that Cross(b - a, c - a) is up.
  const Plane floor(Vec3{0, 1, 0}, Vec3{0, 1, 1}, Vec3{1, 1, 0});
  // Here b - a is +z and c - a is +x, and their cross product is +y. Swapping the last two points
  // would flip the normal and the sign of the distances.
  EXPECT_TRUE(Near(floor.normal, Vec3::up));
  EXPECT_NEAR(floor.GetDistanceToPoint({4, 3, 4}), 2, 1e-5f);
}

}  // namespace
}  // namespace eng
