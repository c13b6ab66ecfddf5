/*
 * Builds the floors, walls and pillars of the nav tests as plain geometry. Floors go in as ground
 * quads at height 0, and what blocks them goes in as obstacles, as quads flagged unwalkable or as
 * solid triangles. The builders share no state and return fresh geometry by value.
 */
#include "tests/engine/nav/nav_test_scenes.h"

namespace eng::test {
namespace {

void AddSolidBox(NavGeometry& g, Vec3 min, Vec3 max) {
  const int base = static_cast<int>(g.vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks x, bit 1 picks y and bit 2 picks z, so corner 5 is (max.x, min.y, max.z);
    // the face table relies on this numbering.
    g.vertices.push_back({i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z});
  }
  // The six faces share one winding: the cross product of a face's first two edges points into the
  // box. Keep that when reordering corners.
  const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                           {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
  for (const auto& f : faces) {
    g.triangles.insert(g.triangles.end(), {base + f[0], base + f[1], base + f[2], base + f[0],
                                           base + f[2], base + f[3]});
  }
}

}  // namespace

NavGeometry WallScene(WallKind kind) {
  NavGeometry g;
  switch (kind) {
    case WallKind::Obstacle:
      g.AddGroundQuad(-20, -20, 20, 20, 0);
      // Centre and half extents: -4 - 16 = -20 and -4 + 16 = 12, which is kWallEndX.
      g.obstacles.push_back({{-4, 1, 0}, {16, 1, 0.5f}, 0});
      break;
    case WallKind::UnwalkableGround:
      g.AddGroundQuad(-20, -20, 20, -0.5f, 0);
      g.AddGroundQuad(-20, 0.5f, 20, 20, 0);
      g.AddGroundQuad(kWallEndX, -0.5f, 20, 0.5f, 0);
      g.AddGroundQuad(-20, -0.5f, kWallEndX, 0.5f, 0, false);
      break;
    case WallKind::SolidTriangles:
      g.AddGroundQuad(-20, -20, 20, 20, 0);
      AddSolidBox(g, {-20, 0, -0.5f}, {kWallEndX, 2, 0.5f});
      break;
  }
  return g;
}

NavGeometry TwoIslands() {
  NavGeometry g;
  g.AddGroundQuad(-20, -10, -5, 10, 0);
  g.AddGroundQuad(5, -10, 20, 10, 0);
  return g;
}

NavGeometry PillarHall() {
  NavGeometry g;
  g.AddGroundQuad(-20, -20, 20, 20, 0);
  for (int i = -7; i <= 7; i += 2) {
    for (int k = -7; k <= 7; k += 2) {
      const float x = 2.0f * static_cast<float>(i), z = 2.0f * static_cast<float>(k);
      g.obstacles.push_back({{x, 1, z}, {0.5f, 1, 0.5f}, 0});
    }
  }
  return g;
}

NavBuildSettings SmallTiles() {
  NavBuildSettings s;
  s.tileSize = 16.0f;
  return s;
}

}  // namespace eng::test
