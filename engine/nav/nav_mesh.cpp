/*
 * Bakes a navigation mesh or loads it from a cache, then answers path, nearest-point and ray
 * queries on it. Baking and loading plan the tile grid in the same way, and a hash of geometry and
 * settings ties a cache to its input. The mesh and its query object are put together first and
 * adopted as one with that hash. Queries snap their start to the mesh and share one query object
 * and its buffers, so calls on one mesh must not overlap.
 */
#include "engine/nav/nav_mesh.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_cache_file.h"
#include "engine/nav/nav_detour.h"
#include "engine/nav/nav_hash.h"
#include "engine/nav/nav_tile_builder.h"

namespace eng {

using namespace nav_internal;

namespace {

// Bump when the bake pipeline changes what it makes from the same input, so old caches go stale.
constexpr std::uint32_t kBuilderRevision = 1;
// Size of the polygon buffer in Impl. A path that needs more polygons loses its far end, so it no
// longer ends on the goal's polygon and counts as partial.
constexpr int kMaxPathPolys = 4096;
constexpr int kMaxCorners = 512;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Chains every value into one running hash, so the order of the Add calls is part of the result.
class Hasher {
 public:
  // Hashes the value's raw bytes, so T must have no padding, whose content is not fixed. A Vec3
  // takes the overload below and goes in field by field.
  template <class T>
  void Add(const T& value) {
    hash_ = Fnv1a(&value, sizeof(T), hash_);
  }
  void Add(const Vec3& v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  template <class T>
  void AddAll(const std::vector<T>& items) {
    // The count goes in first to mark where a list ends. Without it the lists {1, 2} and {3} would
    // feed the same bytes as {1} and {2, 3}.
    Add(static_cast<std::uint64_t>(items.size()));
    for (const T& item : items) Add(item);
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = kFnvOffset;
};

}  // namespace

// The query keeps a plain pointer to the mesh. Members are destroyed in reverse order, so the mesh
// must stay declared before the query to outlive it.
struct NavMesh::Impl {
  DetourMesh mesh;
  DetourQuery query;
  dtQueryFilter filter;
  std::vector<dtPolyRef> polys = std::vector<dtPolyRef>(kMaxPathPolys);
  std::vector<float> straight = std::vector<float>(kMaxCorners * 3);

  static std::unique_ptr<Impl> Make(DetourMesh mesh) {
    auto impl = std::make_unique<Impl>();
    impl->query.reset(dtAllocNavMeshQuery());
    // The query is bound to the mesh's address, which stays the same when the owning pointer moves
    // below. On failure the mesh is freed along with the argument.
    if (!impl->query || dtStatusFailed(impl->query->init(mesh.get(), kQueryNodes))) return nullptr;
    impl->mesh = std::move(mesh);
    impl->filter.setIncludeFlags(kWalkFlag);
    impl->filter.setExcludeFlags(0);
    return impl;
  }

  // Returns 0 when no polygon touches the box, and nearest then holds nothing usable: test the ref
  // before reading the point.
  dtPolyRef Nearest(const Vec3& point, const float* halfExtents, float* nearest) const {
    const Float3 p = ToDetour(point);
    dtPolyRef ref = 0;
    query->findNearestPoly(p.v, halfExtents, &filter, &ref, nearest);
    return ref;
  }

  // The surface height under pos on polygon ref, or fallback where pos is just off it.
  float HeightAt(dtPolyRef ref, const float* pos, float fallback) const {
    float height = fallback;
    return dtStatusSucceed(query->getPolyHeight(ref, pos, &height)) ? height : fallback;
  }
};

NavMesh::NavMesh() = default;
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// Mesh and hash change together here, and the hash is 0 whenever there is no mesh.
void NavMesh::Adopt(std::unique_ptr<Impl> impl, std::uint64_t hash) {
  impl_ = std::move(impl);
  buildHash_ = impl_ ? hash : 0;
}

std::uint64_t NavMesh::BuildHash(const NavGeometry& geometry, const NavBuildSettings& settings) {
  Hasher h;
  h.Add(kBuilderRevision);
  // A new setting that affects the bake must join this list, or a cache made with another value of
  // it would still match.
  for (float v :
       {settings.cellSize, settings.cellHeight, settings.tileSize, settings.agentRadius,
        settings.agentHeight, settings.agentMaxClimb, settings.agentMaxSlope,
        settings.regionMinSize, settings.regionMergeSize, settings.edgeMaxLength,
        settings.edgeMaxError, settings.detailSampleDistance, settings.detailSampleMaxError}) {
    h.Add(v);
  }
  h.AddAll(geometry.vertices);
  h.AddAll(geometry.triangles);
  h.AddAll(geometry.walkable);
  h.Add(static_cast<std::uint64_t>(geometry.obstacles.size()));
  for (const NavBox& box : geometry.obstacles) {
    h.Add(box.center);
    h.Add(box.halfExtents);
    h.Add(box.yawDegrees);
  }
  return h.value();
}

namespace {

// The tile grid a bake of this geometry with these settings lays out, and the Detour parameters
// that describe it. Empty fault on success.
std::string PlanGrid(const NavGeometry& geometry, const NavBuildSettings& settings,
                     TileLayout& layout, dtNavMeshParams& params) {
  std::string fault = settings.Validate();
  if (!fault.empty()) return "bad build settings: " + fault;
  fault = ValidateGeometry(geometry);
  if (fault.empty()) ComputeLayout(geometry, settings, layout, fault);
  if (!fault.empty()) return "geometry " + fault;
  params = {};
  std::memcpy(params.orig, layout.origin, sizeof(params.orig));
  params.tileWidth = layout.tileWorld;
  params.tileHeight = layout.tileWorld;
  // One slot for each cell of the grid: 10 by 8 tiles give 80.
  params.maxTiles = layout.tilesX * layout.tilesZ;
  params.maxPolys = layout.maxPolysPerTile;
  return {};
}

}  // namespace

bool NavMesh::BuildFromGeometry(const NavGeometry& geometry, const NavBuildSettings& settings) {
  // The old mesh goes first, so a bake that fails at any later step leaves this object unbuilt.
  Adopt(nullptr, 0);
  const auto started = std::chrono::steady_clock::now();
  TileLayout layout;
  dtNavMeshParams params{};
  std::string fault = PlanGrid(geometry, settings, layout, params);
  if (!fault.empty()) {
    Log::Error("navigation mesh: " + fault);
    return false;
  }
  DetourMesh mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(&params))) {
    Log::Error("navigation mesh: Detour refused the tile grid");
    return false;
  }
  std::vector<TileBlob> tiles;
  if (!BuildTiles(geometry, settings, layout, tiles, fault)) {
    Log::Error("navigation mesh: " + fault);
    return false;
  }
  for (TileBlob& tile : tiles) {
    // With this flag the mesh takes over the buffer only if the call succeeds. After a failure the
    // blob still owns it and frees it, so the release has to come after the check.
    if (dtStatusFailed(mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr))) {
      Log::Error("navigation mesh: Detour refused a built tile");
      return false;
    }
    tile.data.release();  // the mesh frees it now
  }
  // Make may return null; Adopt then stores no mesh and a zero hash, which the check below
  // catches.
  Adopt(Impl::Make(std::move(mesh)), BuildHash(geometry, settings));
  if (!impl_) {
    Log::Error("navigation mesh: could not set up queries");
    return false;
  }
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - started)
                      .count();
  Log::Info("navigation mesh: baked " + std::to_string(tiles.size()) + " tiles in " +
            std::to_string(ms) + " ms");
  return true;
}

bool NavMesh::LoadOrBuild(const NavGeometry& geometry, const NavBuildSettings& settings,
                          const std::string& cachePath) {
  const NavCacheResult loaded = Load(cachePath, geometry, settings);
  if (loaded.ok()) return true;
  // The status only decides how loudly the failed load is logged; every case goes on to bake.
  switch (loaded.status) {
    case NavCacheStatus::Corrupt:
    case NavCacheStatus::IoError:
      Log::Error(loaded.message + "; baking it again");
      break;
    default:
      Log::Info(loaded.message + "; baking it");
      break;
  }
  if (!BuildFromGeometry(geometry, settings)) return false;
  const NavCacheResult saved = Save(cachePath);
  // A failed save does not fail the call, since the baked mesh is already in memory and usable.
  if (!saved.ok()) Log::Warning(saved.message + "; the mesh will be baked again next run");
  return true;
}

NavCacheResult NavMesh::Save(const std::string& path) const {
  if (!impl_) return {NavCacheStatus::IoError, "navigation cache " + path + ": no mesh to save"};
  return WriteCache(*impl_->mesh, buildHash_, path);
}

NavCacheResult NavMesh::Load(const std::string& path, const NavGeometry& geometry,
                             const NavBuildSettings& settings) {
  TileLayout layout;
  CacheFit fit;
  const std::string fault = PlanGrid(geometry, settings, layout, fit.params);
  if (!fault.empty()) {
    // LoadOrBuild then tries a bake, which meets the same fault and logs it as an error.
    return {NavCacheStatus::Stale,
            "navigation cache " + path + ": nothing to load it for: " + fault};
  }
  fit.tilesX = layout.tilesX;
  fit.tilesZ = layout.tilesZ;
  const std::uint64_t expectedHash = BuildHash(geometry, settings);
  DetourMesh mesh;
  NavCacheResult result = ReadCache(path, expectedHash, fit, mesh);
  if (!result.ok()) return result;
  std::unique_ptr<Impl> impl = Impl::Make(std::move(mesh));
  if (!impl) return {NavCacheStatus::IoError, "navigation cache " + path + ": query set-up failed"};
  // The present mesh is replaced only here, so a failed load leaves it as it was, unlike a failed
  // bake.
  Adopt(std::move(impl), expectedHash);
  return result;
}

bool NavMesh::IsBuilt() const { return impl_ != nullptr; }

int NavMesh::TileCount() const {
  if (!impl_) return 0;
  const dtNavMesh& mesh = *impl_->mesh;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    // Slots without a tile have a null header.
    if (mesh.getTile(i)->header) ++count;
  }
  return count;
}

dtNavMesh* NavMesh::detourMesh() const { return impl_ ? impl_->mesh.get() : nullptr; }

bool NavMesh::FindPath(const Vec3& start, const Vec3& end, NavPath& path) const {
  path.Clear();
  if (!impl_ || !Finite(start) || !Finite(end)) return false;
  Impl& m = *impl_;
  float startPt[3], endPt[3];
  const dtPolyRef startRef = m.Nearest(start, kSnapHalfExtents, startPt);
  const dtPolyRef endRef = m.Nearest(end, kSnapHalfExtents, endPt);
  if (!startRef || !endRef) return false;
  int count = 0;
  const dtStatus found = m.query->findPath(startRef, endRef, startPt, endPt, &m.filter,
                                           m.polys.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(found) || count == 0) return false;
  // A path cut short ends on its last polygon, at the point there nearest the destination.
  const bool partial = m.polys[static_cast<size_t>(count - 1)] != endRef;
  float target[3] = {endPt[0], endPt[1], endPt[2]};
  if (partial)
    m.query->closestPointOnPoly(m.polys[static_cast<size_t>(count - 1)], endPt, target, nullptr);
  int corners = 0;
  // Pulls the chain of polygons tight into the points where the path turns, start and target
  // included.
  m.query->findStraightPath(startPt, target, m.polys.data(), count, m.straight.data(), nullptr,
                            nullptr, &corners, kMaxCorners, 0);
  if (corners == 0) return false;
  path.corners.reserve(static_cast<size_t>(corners));
  // Corners lie as three floats each, so corner 2 starts at float 6.
  for (int i = 0; i < corners; ++i) path.corners.push_back(FromDetour(&m.straight[i * 3]));
  path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
  return true;
}

bool NavMesh::SamplePosition(const Vec3& point, float maxDistance, NavHit& hit) const {
  hit = {};
  if (!impl_ || !Finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  float nearest[3];
  if (!impl_->Nearest(point, extents, nearest)) return false;
  // The box search can return a corner farther than maxDistance; the contract is a sphere.
  const Vec3 position = FromDetour(nearest);
  const float distance = Vec3::Distance(point, position);
  // With maxDistance 2, a point off by 2 on each axis lies in the box but about 3.46 away, and is
  // refused.
  if (distance > maxDistance) return false;
  hit.position = position;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavMesh::Raycast(const Vec3& start, const Vec3& end, NavHit& hit) const {
  hit = {};
  hit.position = start;
  // Starts out as blocked at the start point, so bad input or a start off the mesh never reads as
  // a clear way.
  hit.hit = true;
  if (!impl_ || !Finite(start) || !Finite(end)) return true;
  Impl& m = *impl_;
  float startPt[3];
  const dtPolyRef startRef = m.Nearest(start, kSnapHalfExtents, startPt);
  if (!startRef) return true;
  // The end is not snapped: the ray is followed over the mesh in x and z, and the end's height
  // serves only the fallback below.
  const Float3 target = ToDetour(end);
  dtRaycastHit ray{};
  ray.path = m.polys.data();
  ray.maxPath = kMaxPathPolys;
  if (dtStatusFailed(m.query->raycast(startRef, startPt, target.v, &m.filter, 0, &ray, 0))) {
    hit.position = FromDetour(startPt);
    return true;
  }
  // Detour sets t far above 1 when the ray meets no wall. Otherwise t is the fraction covered:
  // from x 10 to x 20 with t 0.25 it stops at 12.5.
  const bool blocked = ray.t <= 1.0f;
  const float t = blocked ? ray.t : 1.0f;
  float stop[3] = {startPt[0] + (target.v[0] - startPt[0]) * t, 0.0f,
                   startPt[2] + (target.v[2] - startPt[2]) * t};
  const float fallback = startPt[1] + (target.v[1] - startPt[1]) * t;
  // The last polygon crossed gives the ground height at the stop; the straight line's height
  // stands in when there is none.
  stop[1] = ray.pathCount > 0 ? m.HeightAt(ray.path[ray.pathCount - 1], stop, fallback) : fallback;
  hit.position = FromDetour(stop);
  // Measured from the snapped start, not from the point passed in.
  hit.distance = Vec3::Distance(FromDetour(startPt), hit.position);
  hit.hit = blocked;
  if (blocked) hit.normal = FromDetour(ray.hitNormal);
  return blocked;
}

}  // namespace eng
