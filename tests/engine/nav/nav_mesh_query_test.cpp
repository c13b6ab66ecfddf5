/*
 * Queries baked meshes for paths, nearest points and straight rays, and compares the answers with
 * distances worked out by hand. The expected edges follow one rule: the walkable area ends 0.6 m
 * short of a wall or floor edge, and results may be off by about one 0.3 m cell. Each group is a
 * table of cases run through one test body; the path cases vary how the wall is made, the others
 * vary the query.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scenes.h"

namespace eng {
namespace {

using test::WallKind;

// Recast voxelises at 0.3 m and keeps agents 0.5 m (two cells) from edges.
constexpr float kCell = 0.3f;
constexpr float kClearance = 0.6f;

NavMesh Build(const NavGeometry& geometry) {
  LogCapture quiet;
  NavMesh mesh;
  EXPECT_TRUE(mesh.BuildFromGeometry(geometry, test::SmallTiles()));
  return mesh;
}

// Where a path segment crosses the wall's line z = 0, if it does.
bool CrossingX(const Vec3& a, const Vec3& b, float& x) {
  // Ends on the same side give no crossing and leave x unset. This also keeps the division below
  // from having a zero divisor, as ends on different sides differ in z.
  if ((a.z < 0) == (b.z < 0)) return false;
  // From (0, -8) to (12, 4) in x and z this gives 0 + 12 * 8 / 12 = 8.
  x = a.x + (b.x - a.x) * (0 - a.z) / (b.z - a.z);
  return true;
}

class WallPathTest : public testing::TestWithParam<WallKind> {};

TEST_P(WallPathTest, GoesRoundTheWallEnd) {
  const NavMesh mesh = Build(test::WallScene(GetParam()));
  ASSERT_EQ(mesh.TileCount(), 9);  // the path below crosses two tile seams

  const Vec3 start{0, 0, -8};
  const Vec3 end{0, 0, 8};
  NavPath path;
  ASSERT_TRUE(mesh.FindPath(start, end, path));
  EXPECT_EQ(path.status, NavPathStatus::Complete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_NEAR(path.corners.front().x, start.x, 0.01f);
  EXPECT_NEAR(path.corners.front().z, start.z, 0.01f);
  EXPECT_NEAR(path.corners.back().x, end.x, 0.01f);
  EXPECT_NEAR(path.corners.back().z, end.z, 0.01f);

  int crossings = 0;
  for (size_t i = 1; i < path.corners.size(); ++i) {
    float x = 0;
    if (!CrossingX(path.corners[i - 1], path.corners[i], x)) continue;
    ++crossings;
    // The bound is 12 + 0.6 - 0.3 = 12.3, which allows one cell of error.
    EXPECT_GT(x, test::kWallEndX + kClearance - kCell) << "segment " << i << " cuts the wall";
  }
  EXPECT_EQ(crossings, 1);
  // Round the corner at (12.6, +-1.1): about 2 * |(12.6, 6.9)| + 2.2 = 30.9 m; the straight line
  // through the wall would be 16 m.
  const float corner = std::hypot(test::kWallEndX + kClearance, 8.0f - 0.5f - kClearance);
  // The corner distance is about 14.4 m, so the length must lie between 28.7 and 31.9 m.
  EXPECT_GT(path.Length(), 2 * corner);
  EXPECT_LT(path.Length(), 2 * corner + 2 * (0.5f + kClearance) + 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EachWallKind, WallPathTest,
                         testing::Values(WallKind::Obstacle, WallKind::UnwalkableGround,
                                         WallKind::SolidTriangles),
                         [](const testing::TestParamInfo<WallKind>& info) {
                           switch (info.param) {
                             case WallKind::Obstacle:
                               return std::string("Obstacle");
                             case WallKind::UnwalkableGround:
                               return std::string("UnwalkableGround");
                             case WallKind::SolidTriangles:
                               return std::string("SolidTriangles");
                           }
                           return std::string("Unknown");
                         });

struct UnreachableCase {
  const char* name;
  Vec3 start;
  Vec3 end;
  bool found;
  NavPathStatus status;
};

class UnreachableTest : public testing::TestWithParam<UnreachableCase> {};

TEST_P(UnreachableTest, ReportsWhatDetourFinds) {
  // Static, so the islands are baked once for the whole table; the queries go through a const
  // mesh.
  static const NavMesh mesh = Build(test::TwoIslands());
  const UnreachableCase& c = GetParam();
  NavPath path;
  path.corners.push_back({1, 2, 3});  // a stale answer must not survive the query
  EXPECT_EQ(mesh.FindPath(c.start, c.end, path), c.found);
  EXPECT_EQ(path.status, c.status);
  if (!c.found) {
    EXPECT_TRUE(path.corners.empty());
    return;
  }
  // A partial path stops at the east edge of the west island, short of the gap.
  ASSERT_FALSE(path.corners.empty());
  EXPECT_NEAR(path.corners.back().x, -5.0f - kClearance, kCell + 0.05f);
  EXPECT_LT(std::fabs(path.corners.back().z), 10.0f);
}

// An end on the other island is on the mesh but cut off, so a path is found and marked Partial. An
// end point with no mesh near it, or one that is not a number, gives Invalid and no path.
INSTANTIATE_TEST_SUITE_P(
    Cases, UnreachableTest,
    testing::Values(
        UnreachableCase{"OtherIsland", {-12, 0, 2}, {12, 0, 2}, true, NavPathStatus::Partial},
        UnreachableCase{"EndFarOffTheMesh", {-12, 0, 2}, {0, 0, 60}, false, NavPathStatus::Invalid},
        UnreachableCase{"StartHighAbove", {-12, 30, 2}, {-8, 0, 2}, false, NavPathStatus::Invalid},
        UnreachableCase{"NotANumber", {-12, 0, NAN}, {-8, 0, 2}, false, NavPathStatus::Invalid}),
    [](const testing::TestParamInfo<UnreachableCase>& info) { return info.param.name; });

struct SampleCase {
  const char* name;
  Vec3 point;
  float maxDistance;
  bool hit;
  Vec3 expected;  // where the hit lands, when there is one
  float tolerance;
};

class SamplePositionTest : public testing::TestWithParam<SampleCase> {};

TEST_P(SamplePositionTest, SnapsToTheNearestPointWithinReach) {
  static const NavMesh mesh = Build(test::WallScene());
  const SampleCase& c = GetParam();
  NavHit hit;
  EXPECT_EQ(mesh.SamplePosition(c.point, c.maxDistance, hit), c.hit);
  // The flag must agree with the return value on a miss as well, so it is checked before leaving.
  EXPECT_EQ(hit.hit, c.hit);
  if (!c.hit) return;
  EXPECT_NEAR(hit.position.x, c.expected.x, c.tolerance);
  EXPECT_NEAR(hit.position.y, c.expected.y, c.tolerance);
  EXPECT_NEAR(hit.position.z, c.expected.z, c.tolerance);
  EXPECT_NEAR(hit.distance, Vec3::Distance(c.point, hit.position), 1e-4f);
  EXPECT_LE(hit.distance, c.maxDistance);
}

// From z = 0.2 inside the wall the north edge at 1.1 is 0.9 m away and the south one at -1.1 is
// 1.3 m, so north wins. From x = 25 the floor's walkable edge at 19.4 is 5.6 m away: beyond a
// reach of 3, within 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, SamplePositionTest,
    testing::Values(
        SampleCase{"AboveTheFloor", {3, 1.5f, -8}, 2, true, {3, 0, -8}, 0.02f},
        SampleCase{"TooHighForTheReach", {3, 3, -8}, 2, false, {}, 0},
        SampleCase{"InsideTheWall", {0, 0, 0.2f}, 3, true, {0, 0, 0.5f + kClearance}, kCell},
        SampleCase{"PastTheFloorEdgeOutOfReach", {25, 0, 5}, 3, false, {}, 0},
        SampleCase{"PastTheFloorEdgeInReach", {25, 0, 5}, 7, true, {20 - kClearance, 0, 5}, kCell},
        SampleCase{"NegativeReach", {3, 0, -8}, -1, false, {}, 0},
        SampleCase{"NotANumberReach", {3, 0, -8}, NAN, false, {}, 0}),
    [](const testing::TestParamInfo<SampleCase>& info) { return info.param.name; });

struct RayCase {
  const char* name;
  Vec3 start;
  Vec3 end;
  bool blocked;
  // Where the ray ends: the requested end when clear, the edge when blocked, or the start itself
  // when that is off the mesh.
  Vec3 stop;
  Vec3 normal;
};

class RaycastTest : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, StopsAtTheFirstEdge) {
  static const NavMesh mesh = Build(test::WallScene());
  const RayCase& c = GetParam();
  NavHit hit;
  EXPECT_EQ(mesh.Raycast(c.start, c.end, hit), c.blocked);
  EXPECT_EQ(hit.hit, c.blocked);
  EXPECT_NEAR(hit.position.x, c.stop.x, kCell);
  EXPECT_NEAR(hit.position.z, c.stop.z, kCell);
  EXPECT_NEAR(hit.normal.x, c.normal.x, 0.05f);
  EXPECT_NEAR(hit.normal.z, c.normal.z, 0.05f);
}

// Edge normals point back towards the side the ray came from; a clear ray, and one that starts off
// the mesh, report a zero normal.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    testing::Values(
        RayCase{"Clear", {-8, 0, -8}, {8, 0, -8}, false, {8, 0, -8}, {}},
        RayCase{"IntoTheWall", {0, 0, -8}, {0, 0, 8}, true, {0, 0, -0.5f - kClearance}, {0, 0, -1}},
        RayCase{"ThroughTheGap", {16, 0, -8}, {16, 0, 8}, false, {16, 0, 8}, {}},
        RayCase{"OffTheFloor", {0, 0, 10}, {0, 0, 30}, true, {0, 0, 20 - kClearance}, {0, 0, -1}},
        RayCase{"StartOffTheMesh", {0, 30, 0}, {0, 0, 8}, true, {0, 30, 0}, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return info.param.name; });

}  // namespace
}  // namespace eng
