/*
 * Flattens the city into ground quads and box obstacles, then loads or bakes a navigation mesh
 * from them and hands it to the world. InstallCityNavMesh drives this: it takes the geometry and
 * the settings, feeds both to the mesh, and passes the mesh to NavSystem only when it was made. A
 * cache folder that can't be created costs a warning and the work goes on.
 */
#include "game/city/city_nav.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"

namespace game {
namespace {

constexpr float kPoleObstacleHeight = 8;  // enough to block; agents do not look up

// A slab counts as under water when its centre lies within a volume's x and z extent, borders
// included, and its top is strictly below the surface. A slab centred at y = -6 and 2 thick has
// its top at -5, under a surface at 0; a top level with the surface stays walkable.
bool UnderWater(const CityBox& slab, const CityData& city) {
  const float top = slab.center.y + slab.size.y / 2;
  for (const CityWater& w : city.water) {
    const eng::Vec3 half = w.volume.size * 0.5f;
    const bool over = std::fabs(slab.center.x - w.volume.center.x) <= half.x &&
                      std::fabs(slab.center.z - w.volume.center.z) <= half.z;
    if (over && top < w.surface.y) return true;
  }
  return false;
}

void AddPole(eng::NavGeometry& geometry, float x, float z, float thickness) {
  // Obstacles are given as centre and half extents, so a thickness of 0.3 reaches 0.15 to each
  // side and the box spans y = 0 to 8.
  geometry.obstacles.push_back(
      {{x, kPoleObstacleHeight / 2, z}, {thickness / 2, kPoleObstacleHeight / 2, thickness / 2}});
}

}  // namespace

eng::NavGeometry CityNavGeometry(const CityData& city) {
  eng::NavGeometry geometry;
  for (const CityBox& slab : city.ground) {
    const eng::Vec3 half = slab.size * 0.5f;
    geometry.AddGroundQuad(slab.center.x - half.x, slab.center.z - half.z, slab.center.x + half.x,
                           slab.center.z + half.z, slab.center.y + half.y, !UnderWater(slab, city));
  }
  for (const CityBuilding& b : city.buildings) {
    geometry.obstacles.push_back(
        {{b.x, b.height / 2, b.z}, {b.sizeX / 2, b.height / 2, b.sizeZ / 2}});
  }
  for (const CityZipPoint& p : city.zipPoints) {
    if (p.kind == ZipPointKind::Post) AddPole(geometry, p.position.x, p.position.z, 0.3f);
  }
  for (const CityProp& prop : city.props) {
    // Only what stands on the ground is in the way; banners hang over the street.
    const float bottom = prop.box.center.y - prop.box.size.y / 2;
    if (bottom <= 0.01f) {
      AddPole(geometry, prop.box.center.x, prop.box.center.z,
              std::max(prop.box.size.x, prop.box.size.z));
    }
  }
  return geometry;
}

eng::NavBuildSettings CityNavSettings() { return {}; }

std::uint64_t InstallCityNavMesh(eng::World& world, const CityData& city,
                                 const std::filesystem::path& cacheFile) {
  const eng::NavGeometry geometry = CityNavGeometry(city);
  eng::NavMesh mesh;
  bool built = false;
  if (cacheFile.empty()) {
    built = mesh.BuildFromGeometry(geometry, CityNavSettings());
  } else {
    std::error_code ec;
    std::filesystem::create_directories(cacheFile.parent_path(), ec);
    if (ec) {
      eng::Log::Warning("navigation cache folder " + cacheFile.parent_path().string() + ": " +
                        ec.message() + "; the mesh is baked but not kept");
    }
    built = mesh.LoadOrBuild(geometry, CityNavSettings(), cacheFile.string());
  }
  if (!built) {
    eng::Log::Error("the city's navigation mesh could not be made");
    return 0;
  }
  // Read before the move below, after which the mesh's contents can't be relied on.
  const std::uint64_t hash = mesh.buildHash();
  world.Service<eng::NavSystem>().SetMesh(std::move(mesh));
  return hash;
}

}  // namespace game
