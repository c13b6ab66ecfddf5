#pragma once
// Voxelises a navigation geometry tile by tile with Recast and hands back Detour tile data.
// Tiles are independent, so they build in parallel; the result is the same in any thread order.
#include <string>
#include <vector>

#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_geometry.h"

namespace eng::nav_internal {

struct TileLayout {
  float origin[3] = {0, 0, 0};  // minimum corner of the geometry
  float maxY = 0;
  float tileWorld = 0;  // tile side in metres, a whole number of cells
  int tileCells = 0;
  int tilesX = 0;
  int tilesZ = 0;
  int maxPolysPerTile = 0;  // what the poly-ref bits left after the tile index allow
};

struct TileBlob {
  DetourBuffer data;
  int size = 0;
};

// Empty when the geometry is usable, otherwise the first fault found.
std::string ValidateGeometry(const NavGeometry& geometry);
// Expects a geometry that passed ValidateGeometry.
bool ComputeLayout(const NavGeometry& geometry, const NavBuildSettings& settings,
                   TileLayout& layout, std::string& error);

// Builds every tile that has walkable ground. On failure returns false and says why.
bool BuildTiles(const NavGeometry& geometry, const NavBuildSettings& settings,
                const TileLayout& layout, std::vector<TileBlob>& tiles, std::string& error);

}  // namespace eng::nav_internal
