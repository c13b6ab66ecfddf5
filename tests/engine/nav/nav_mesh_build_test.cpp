/*
 * Checks mesh building from both ends: bad geometry or settings must fail with a single clear
 * error and leave the mesh unbuilt, and good input must honour turned obstacles and replace an
 * earlier build. The table cases start from the valid wall scene and spoil one thing, so the
 * reported message can be tied to that change. A LogCapture is opened before the build, so its
 * lines can be counted and searched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scenes.h"

namespace eng {
namespace {

struct BadBuildCase {
  const char* name;
  std::function<void(NavGeometry&, NavBuildSettings&)> spoil;
  const char* message;
};

class BadBuildTest : public testing::TestWithParam<BadBuildCase> {};

TEST_P(BadBuildTest, FailsWithAClearErrorAndNoMesh) {
  const BadBuildCase& c = GetParam();
  NavGeometry geometry = test::WallScene();
  NavBuildSettings settings = test::SmallTiles();
  // Indices go in threes, so entry 4 belongs to triangle 1 (4 / 3 = 1), which is the number the
  // message must give.
  c.spoil(geometry, settings);

  LogCapture log;
  NavMesh mesh;
  EXPECT_FALSE(mesh.BuildFromGeometry(geometry, settings));
  EXPECT_FALSE(mesh.IsBuilt());
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(c.message)) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  NavPath path;
  // An unbuilt mesh still has to answer queries, with false.
  EXPECT_FALSE(mesh.FindPath({0, 0, -8}, {0, 0, 8}, path));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildTest,
    testing::Values(
        BadBuildCase{"NoTriangles", [](NavGeometry& g, NavBuildSettings&) { g = {}; },
                     "has no triangles"},
        BadBuildCase{"IndexPastTheVertices",
                     [](NavGeometry& g, NavBuildSettings&) { g.triangles[4] = 99; },
                     "triangle 1 uses vertex 99 of 4"},
        BadBuildCase{"NegativeIndex",
                     [](NavGeometry& g, NavBuildSettings&) { g.triangles[0] = -1; },
                     "triangle 0 uses vertex -1"},
        BadBuildCase{"LooseIndex",
                     [](NavGeometry& g, NavBuildSettings&) { g.triangles.push_back(0); },
                     "not a multiple of three"},
        BadBuildCase{"FlagsForOtherTriangles",
                     [](NavGeometry& g, NavBuildSettings&) { g.walkable = {1}; },
                     "1 walkable flags for 2 triangles"},
        BadBuildCase{"VertexNotANumber",
                     [](NavGeometry& g, NavBuildSettings&) { g.vertices[2].y = NAN; },
                     "vertex 2 is not finite"},
        BadBuildCase{"ObstacleInsideOut",
                     [](NavGeometry& g, NavBuildSettings&) { g.obstacles[0].halfExtents.x = -1; },
                     "obstacle 0"},
        BadBuildCase{"ZeroRadius", [](NavGeometry&, NavBuildSettings& s) { s.agentRadius = 0; },
                     "agent radius"},
        BadBuildCase{"TileOfFewCells", [](NavGeometry&, NavBuildSettings& s) { s.tileSize = 2; },
                     "16 to 4096 cells"},
        BadBuildCase{"TooManyTiles",
                     [](NavGeometry& g, NavBuildSettings& s) {
                       g.AddGroundQuad(0, 0, 20000, 20000, 0);
                       // At 0.3 m a cell, 6 m is 20 cells and passes the 16-cell minimum, so the
                       // tile count is what fails: over 3300 a side, about 11 million.
                       s.tileSize = 6;
                     },
                     "use larger tiles"}),
    [](const testing::TestParamInfo<BadBuildCase>& info) { return info.param.name; });

TEST(NavMeshBuildTest, ObstaclesTurnWithTheirYaw) {
  // A 30 m wall turned 90 degrees about the vertical runs along z, so it blocks an east-west
  // walk and leaves a north-south one free.
  NavGeometry geometry;
  geometry.AddGroundQuad(-20, -20, 20, 20, 0);
  geometry.obstacles.push_back({{0, 1, -5}, {15, 1, 0.5f}, 90});
  LogCapture quiet;
  NavMesh mesh;
  ASSERT_TRUE(mesh.BuildFromGeometry(geometry, test::SmallTiles()));
  NavHit hit;
  EXPECT_TRUE(mesh.Raycast({-8, 0, -5}, {8, 0, -5}, hit));
  // The turned wall's near face is at x = -0.5, and 0.6 m of clearance puts the stop at -1.1.
  // Unturned, it would lie along z = -5 and cover the start of both rays.
  EXPECT_NEAR(hit.position.x, -1.1f, 0.3f);
  EXPECT_FALSE(mesh.Raycast({-8, 0, -5}, {-8, 0, 5}, hit));
}

TEST(NavMeshBuildTest, RebuildingReplacesTheMesh) {
  LogCapture quiet;
  NavMesh mesh;
  ASSERT_TRUE(mesh.BuildFromGeometry(test::WallScene(), test::SmallTiles()));
  ASSERT_TRUE(mesh.BuildFromGeometry(test::TwoIslands(), test::SmallTiles()));
  NavPath path;
  ASSERT_TRUE(mesh.FindPath({-12, 0, 2}, {12, 0, 2}, path));
  // The wall scene's floor would join these two points, so Partial shows that none of it is left.
  EXPECT_EQ(path.status, NavPathStatus::Partial);
  EXPECT_EQ(mesh.buildHash(), NavMesh::BuildHash(test::TwoIslands(), test::SmallTiles()));
}

}  // namespace
}  // namespace eng
