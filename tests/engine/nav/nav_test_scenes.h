#pragma once
// Small levels the nav tests share, each built so the right answer can be worked out by hand.
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"

namespace eng::test {

// How the wall of the wall scene is made; each way must block the same space.
enum class WallKind { Obstacle, UnwalkableGround, SolidTriangles };

// A 40 x 40 m floor centred on the origin, split by a 1 m thick wall along z = 0 that runs from
// x = -20 to x = 12: the only way between the halves is the 8 m gap at the east end.
inline constexpr float kWallEndX = 12.0f;
NavGeometry WallScene(WallKind kind = WallKind::Obstacle);

// Two 15 x 20 m floors, x in [-20, -5] and [5, 20], with nothing between them.
NavGeometry TwoIslands();

// A 40 x 40 m floor centred on the origin with a 1 m pillar every 4 m (centres at odd multiples
// of 2 m, from -14 to 14): many small polygons, so that a walk across is a long search.
NavGeometry PillarHall();

// Tiles of 16 m, so the 40 m scenes span three by three tiles and paths cross tile seams.
NavBuildSettings SmallTiles();

}  // namespace eng::test
