#pragma once
// The walkable surface of a level, baked with Recast into Detour tiles, and the queries agents and
// game code run on it. Queries share one scratch state, so use a mesh from one thread at a time.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/vec3.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_cache_result.h"
#include "engine/nav/nav_geometry.h"
#include "engine/nav/nav_hit.h"
#include "engine/nav/nav_path.h"

class dtNavMesh;

namespace eng {

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(NavMesh&&) noexcept;
  NavMesh& operator=(NavMesh&&) noexcept;

  // Bakes the mesh. Bad geometry or settings log an error and leave the mesh empty.
  bool BuildFromGeometry(const NavGeometry& geometry, const NavBuildSettings& settings = {});
  // Loads the cache when it was baked from this geometry and these settings; otherwise (missing,
  // stale or damaged, the last logged as an error) bakes the mesh and rewrites the cache.
  bool LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                   const std::string& cachePath);
  NavCacheResult Save(const std::string& path) const;
  // Fails, keeping the current mesh, unless the file is sound, was baked from this geometry and
  // these settings, and lays its tiles out on the grid a bake of them would.
  NavCacheResult Load(const std::string& path, const NavGeometry& geometry,
                      const NavBuildSettings& settings);
  // Identifies what a mesh was baked from; a cache stores it to notice that it is stale.
  static std::uint64_t BuildHash(const NavGeometry& geometry, const NavBuildSettings& settings);

  bool IsBuilt() const;
  int TileCount() const;
  std::uint64_t buildHash() const { return buildHash_; }

  // Shortest path between the points nearest to start and end on the mesh, as corners. When end
  // is cut off the path is partial and ends as close to it as the mesh allows. Returns whether
  // there is a path at all.
  bool FindPath(const Vec3& start, const Vec3& end, NavPath& path) const;
  // The nearest point on the mesh within maxDistance of point.
  bool SamplePosition(const Vec3& point, float maxDistance, NavHit& hit) const;
  // Walks the surface from start toward end (ignoring height) and returns true when an edge stops
  // the walk first, with the stop point, the edge's normal (facing back toward the start) and the
  // distance walked. A start off the mesh counts as blocked where it stands.
  bool Raycast(const Vec3& start, const Vec3& end, NavHit& hit) const;

  // For the crowd, which steers over the same Detour mesh.
  dtNavMesh* detourMesh() const;

 private:
  struct Impl;
  void Adopt(std::unique_ptr<Impl> impl, std::uint64_t hash);

  std::unique_ptr<Impl> impl_;
  std::uint64_t buildHash_ = 0;
};

}  // namespace eng
