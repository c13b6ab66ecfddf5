/*
 * Bakes level geometry into Detour tiles with Recast. ValidateGeometry has to pass first, because
 * ComputeLayout reads the triangles unchecked; the layout it computes fixes the tile grid and the
 * polygon limit that BuildTiles then works to. BuildTiles prepares one shared TileBuild, which
 * sorts triangles and obstacle boxes by the tiles they touch, and lets several threads run its
 * const Build on separate tiles. A tile goes from voxels through regions and contours to polygons
 * and is packed last. Tiles without walkable ground succeed but yield no data, and one failed tile
 * fails the whole bake.
 */
#include "engine/nav/nav_tile_builder.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/math/quat.h"

namespace eng::nav_internal {
namespace {

// Detour poly refs are 32 bits here: at least 10 go to the salt, the rest to tiles and polygons.
constexpr int kRefBits = 22;
// Allows 16384 tiles, which leaves 22 - 14 = 8 bits, or 256 polygons, for each tile of the largest
// grid.
constexpr int kMaxTileBits = 14;
// Internal neighbour links store a polygon index below the external-link flag bit.
constexpr int kMaxPolyBits = 15;

// Recast reports through its context; keep its errors so a failed build can say why.
class RecastContext : public rcContext {
 public:
  // Passing true turns logging on; without it Recast would not call doLog.
  RecastContext() : rcContext(true) {}
  // Empties the buffer as it reads it, because a thread uses one context for many tiles.
  std::string TakeErrors() { return std::exchange(errors_, {}); }

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors_.empty()) errors_ += "; ";
    // A negative length cast to size_t would become huge, hence the floor at 0.
    errors_.append(message, static_cast<size_t>(std::max(length, 0)));
  }

 private:
  std::string errors_;
};

// Recast objects must go back through Recast's own free functions. These deleters let unique_ptr
// do that on each early return of Build.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// A box's footprint as Recast's convex area marker wants it, plus its bounds for bucketing.
struct Footprint {
  // Four corners of x, y and z, in order around the rectangle.
  float verts[12];
  float minX, maxX, minZ, maxZ, minY, maxY;
};

// Tile indices with both ends included, so x0 == x1 is one column and a range that runs backwards
// is empty.
struct TileRange {
  int x0, x1, z0, z1;
  bool Empty() const { return x0 > x1 || z0 > z1; }
};

// The bits needed to number n things: 1 gives 0, 5 gives 3 and 8 gives 3.
int Log2Ceil(long long n) {
  int bits = 0;
  while ((1LL << bits) < n) ++bits;
  return bits;
}

// Holds what all tiles share. The constructor fills it and Build only reads it, which is what lets
// threads call Build at the same time without locks. Geometry, settings and layout are held by
// reference and must outlive the object. The set-up order matters: Bucket needs the border size
// from MakeConfig and the boxes from MakeFootprints.
class TileBuild {
 public:
  TileBuild(const NavGeometry& geometry, const NavBuildSettings& settings, const TileLayout& layout)
      : geometry_(geometry), settings_(settings), layout_(layout) {
    verts_.reserve(geometry.vertices.size() * 3);
    for (const Vec3& v : geometry.vertices) verts_.insert(verts_.end(), {v.x, v.y, v.z});
    MakeConfig();
    MakeFootprints();
    Bucket();
  }

  // Leaves `out` empty for a tile without walkable ground.
  bool Build(int tileX, int tileZ, RecastContext& ctx, TileBlob& out, std::string& error) const;

 private:
  void MakeConfig();
  void MakeFootprints();
  void Bucket();
  TileRange RangeOf(float minX, float maxX, float minZ, float maxZ) const;
  bool Rasterize(const std::vector<int>& tris, rcContext& ctx, rcHeightfield& solid) const;
  bool PackTile(int tileX, int tileZ, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                TileBlob& out, std::string& error) const;

  const NavGeometry& geometry_;
  const NavBuildSettings& settings_;
  const TileLayout& layout_;
  rcConfig base_{};
  std::vector<float> verts_;  // the geometry's vertices flattened for Recast
  std::vector<Footprint> footprints_;
  std::vector<std::vector<int>> tileTriangles_;
  std::vector<std::vector<int>> tileBoxes_;
};

void TileBuild::MakeConfig() {
  const NavBuildSettings& s = settings_;
  base_.cs = s.cellSize;
  base_.ch = s.cellHeight;
  base_.walkableSlopeAngle = s.agentMaxSlope;
  // World sizes become voxel counts, rounded to the strict side: height and radius up, climb down.
  // With cells 0.25 high and 0.3 wide, a height of 1.9 gives 8, a climb of 0.4 gives 1 and a
  // radius of 0.5 gives 2.
  base_.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  base_.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
  base_.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  base_.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
  base_.maxSimplificationError = s.edgeMaxError;
  // The setting is the side of a square in cells while Recast wants an area, so 8 becomes 64
  // cells.
  base_.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
  base_.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
  base_.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  base_.tileSize = layout_.tileCells;
  // The border lets erosion and region growth see past the tile edge, so tiles meet cleanly.
  base_.borderSize = base_.walkableRadius + 3;
  // The border lies on both sides: 64 cells with a radius of 2 give a border of 5 and a grid 74
  // cells wide.
  base_.width = base_.tileSize + base_.borderSize * 2;
  base_.height = base_.width;
  // Below 0.9 cells the sampling of heights inside polygons is switched off. Otherwise cells turn
  // into world units, so 6 cells of 0.3 become 1.8.
  base_.detailSampleDist =
      s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
  base_.detailSampleMaxError = s.cellHeight * s.detailSampleMaxError;
}

void TileBuild::MakeFootprints() {
  footprints_.reserve(geometry_.obstacles.size());
  for (const NavBox& box : geometry_.obstacles) {
    const Quat turn = Quat::AngleAxis(box.yawDegrees, Vec3::up);
    // The corners walk around the box. The marker takes them as a polygon outline, so swapping two
    // neighbours would make the sides cross.
    const float signs[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    Footprint f{};
    f.minX = f.minZ = INFINITY;
    f.maxX = f.maxZ = -INFINITY;
    for (int i = 0; i < 4; ++i) {
      const Vec3 corner = box.center + turn * Vec3{signs[i][0] * box.halfExtents.x, 0,
                                                   signs[i][1] * box.halfExtents.z};
      f.verts[i * 3 + 0] = corner.x;
      // The marker takes its height range from minY and maxY, so this y only fills the slot.
      f.verts[i * 3 + 1] = box.center.y;
      f.verts[i * 3 + 2] = corner.z;
      f.minX = std::min(f.minX, corner.x);
      f.maxX = std::max(f.maxX, corner.x);
      f.minZ = std::min(f.minZ, corner.z);
      f.maxZ = std::max(f.maxZ, corner.z);
    }
    // One cell of slack below catches ground that voxelises a little above the box's base.
    f.minY = box.center.y - box.halfExtents.y - settings_.cellHeight;
    f.maxY = box.center.y + box.halfExtents.y;
    footprints_.push_back(f);
  }
}

// Finds the tiles whose voxel grids an item touches. The bounds grow by the border because each
// tile also voxelises that strip of its neighbours. With tiles of 16, a border of 1.5 and the
// origin at 0, an item from x = 14 to 15 reaches from 12.5 to 16.5 and so belongs to tiles 0 and
// 1.
TileRange TileBuild::RangeOf(float minX, float maxX, float minZ, float maxZ) const {
  const float border = static_cast<float>(base_.borderSize) * base_.cs;
  auto cell = [&](float v, float origin, int count) {
    const float t = std::floor((v - origin) / layout_.tileWorld);
    // Clamped while still a float, since a far-off value may not fit an int. The results -1 and
    // count stand for outside: an item wholly left of the grid gets x0 = 0 and x1 = -1, an empty
    // range.
    return static_cast<int>(std::clamp(t, -1.0f, static_cast<float>(count)));
  };
  TileRange r{};
  r.x0 = std::max(cell(minX - border, layout_.origin[0], layout_.tilesX), 0);
  r.x1 = std::min(cell(maxX + border, layout_.origin[0], layout_.tilesX), layout_.tilesX - 1);
  r.z0 = std::max(cell(minZ - border, layout_.origin[2], layout_.tilesZ), 0);
  r.z1 = std::min(cell(maxZ + border, layout_.origin[2], layout_.tilesZ), layout_.tilesZ - 1);
  return r;
}

// Gives each tile its own lists, so Build need not scan the whole level. An item near an edge
// lands in several lists. The slot is z * tilesX + x, and Build must compute the same.
void TileBuild::Bucket() {
  const size_t tileCount = static_cast<size_t>(layout_.tilesX) * layout_.tilesZ;
  tileTriangles_.resize(tileCount);
  tileBoxes_.resize(tileCount);
  auto add = [&](std::vector<std::vector<int>>& buckets, const TileRange& r, int item) {
    for (int z = r.z0; z <= r.z1; ++z) {
      for (int x = r.x0; x <= r.x1; ++x)
        buckets[static_cast<size_t>(z) * layout_.tilesX + x].push_back(item);
    }
  };
  const int triangleCount = geometry_.TriangleCount();
  for (int t = 0; t < triangleCount; ++t) {
    const Vec3& a = geometry_.vertices[geometry_.triangles[t * 3 + 0]];
    const Vec3& b = geometry_.vertices[geometry_.triangles[t * 3 + 1]];
    const Vec3& c = geometry_.vertices[geometry_.triangles[t * 3 + 2]];
    const TileRange r = RangeOf(std::min({a.x, b.x, c.x}), std::max({a.x, b.x, c.x}),
                                std::min({a.z, b.z, c.z}), std::max({a.z, b.z, c.z}));
    if (!r.Empty()) add(tileTriangles_, r, t);
  }
  for (size_t i = 0; i < footprints_.size(); ++i) {
    const Footprint& f = footprints_[i];
    const TileRange r = RangeOf(f.minX, f.maxX, f.minZ, f.maxZ);
    if (!r.Empty()) add(tileBoxes_, r, static_cast<int>(i));
  }
}

bool TileBuild::Rasterize(const std::vector<int>& triangleIds, rcContext& ctx,
                          rcHeightfield& solid) const {
  std::vector<int> tris;
  tris.reserve(triangleIds.size() * 3);
  for (int t : triangleIds) {
    tris.insert(tris.end(), geometry_.triangles.begin() + t * 3,
                geometry_.triangles.begin() + t * 3 + 3);
  }
  const int count = static_cast<int>(triangleIds.size());
  // Recast's slope test only sets the walkable mark and does not clear it, so the triangles have
  // to start out unmarked.
  std::vector<unsigned char> areas(triangleIds.size(), RC_NULL_AREA);
  const float* verts = verts_.data();
  const int vertCount = static_cast<int>(geometry_.vertices.size());
  rcMarkWalkableTriangles(&ctx, base_.walkableSlopeAngle, verts, vertCount, tris.data(), count,
                          areas.data());
  // Runs after the slope test, which would otherwise mark these triangles again. They are still
  // rasterised as solid, so they take up space without being offered as ground. An empty list
  // leaves the slope test as the sole judge.
  if (!geometry_.walkable.empty()) {
    for (int i = 0; i < count; ++i) {
      if (geometry_.walkable[static_cast<size_t>(triangleIds[i])] == 0) areas[i] = RC_NULL_AREA;
    }
  }
  return rcRasterizeTriangles(&ctx, verts, vertCount, tris.data(), areas.data(), count, solid,
                              base_.walkableClimb);
}

bool TileBuild::PackTile(int tileX, int tileZ, rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                         TileBlob& out, std::string& error) const {
  // The limit is the share of reference bits that ComputeLayout left for polygons; a higher
  // polygon index could not be expressed in a reference.
  if (pmesh.npolys > layout_.maxPolysPerTile) {
    error = "has " + std::to_string(pmesh.npolys) + " polygons, more than the " +
            std::to_string(layout_.maxPolysPerTile) + " a tile can hold; use smaller tiles";
    return false;
  }
  for (int i = 0; i < pmesh.npolys; ++i) {
    const bool walk = pmesh.areas[i] == RC_WALKABLE_AREA;
    pmesh.areas[i] = walk ? kGroundArea : RC_NULL_AREA;
    // A polygon with no flags fails Detour's standard query filter, so queries using it pass over
    // anything but ground.
    pmesh.flags[i] = walk ? kWalkFlag : 0;
  }
  dtNavMeshCreateParams params{};
  params.verts = pmesh.verts;
  params.vertCount = pmesh.nverts;
  params.polys = pmesh.polys;
  params.polyAreas = pmesh.areas;
  params.polyFlags = pmesh.flags;
  params.polyCount = pmesh.npolys;
  params.nvp = pmesh.nvp;
  params.detailMeshes = dmesh.meshes;
  params.detailVerts = dmesh.verts;
  params.detailVertsCount = dmesh.nverts;
  params.detailTris = dmesh.tris;
  params.detailTriCount = dmesh.ntris;
  // These three are world units, unlike the voxel counts of the same names in base_.
  params.walkableHeight = settings_.agentHeight;
  params.walkableRadius = settings_.agentRadius;
  params.walkableClimb = settings_.agentMaxClimb;
  params.tileX = tileX;
  // Detour calls the second grid axis y; in the world it is z.
  params.tileY = tileZ;
  params.tileLayer = 0;
  // Recast took the border off these bounds while building the contours, so they span just the
  // tile itself.
  rcVcopy(params.bmin, pmesh.bmin);
  rcVcopy(params.bmax, pmesh.bmax);
  params.cs = base_.cs;
  params.ch = base_.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size)) {
    // Detour refuses a tile with 65535 vertices or more, which is why the message gives the count.
    error = "could not be packed for Detour (" + std::to_string(pmesh.nverts) + " vertices)";
    return false;
  }
  // Detour allocated the buffer and the blob now owns it. On failure data is still null and there
  // is nothing to free.
  out.data.reset(data);
  out.size = size;
  return true;
}

// Runs the Recast steps for one tile, each feeding the next. No triangles, no contours or no
// polygons is a success with `out` left empty; false comes with the failed step in `error`.
bool TileBuild::Build(int tileX, int tileZ, RecastContext& ctx, TileBlob& out,
                      std::string& error) const {
  const size_t index = static_cast<size_t>(tileZ) * layout_.tilesX + tileX;
  const std::vector<int>& triangleIds = tileTriangles_[index];
  if (triangleIds.empty()) return true;

  // A copy, because the bounds differ by tile and base_ is shared between threads.
  rcConfig cfg = base_;
  const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
  // With the origin at 0, tiles of 16 and a border of 1.5, tile 2 covers 32 to 48 and its grid
  // runs from 30.5 to 49.5.
  cfg.bmin[0] = layout_.origin[0] + static_cast<float>(tileX) * layout_.tileWorld - border;
  cfg.bmin[1] = layout_.origin[1];
  cfg.bmin[2] = layout_.origin[2] + static_cast<float>(tileZ) * layout_.tileWorld - border;
  cfg.bmax[0] = layout_.origin[0] + static_cast<float>(tileX + 1) * layout_.tileWorld + border;
  cfg.bmax[1] = layout_.maxY;
  cfg.bmax[2] = layout_.origin[2] + static_cast<float>(tileZ + 1) * layout_.tileWorld + border;

  auto fail = [&](const char* step) {
    error = std::string(step) + " failed";
    const std::string detail = ctx.TakeErrors();
    if (!detail.empty()) error += ": " + detail;
    return false;
  };

  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    return fail("heightfield");
  }
  if (!Rasterize(triangleIds, ctx, *solid)) return fail("rasterising");
  // The filters change the walkable marks on the spans, so they must run before compaction copies
  // them. This one comes first: it lets low steps such as kerbs count as ground, and the next two
  // then drop ledges and places with too little headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) {
    return fail("compacting");
  }
  // The compact form stands on its own, so the larger voxel field is freed before the remaining
  // steps allocate.
  solid.reset();
  // Boxes are cut before erosion so agents keep their radius away from the walls too.
  for (int box : tileBoxes_[index]) {
    const Footprint& f = footprints_[static_cast<size_t>(box)];
    // Only floor between minY and maxY is cut; ground outside that range keeps its mark.
    rcMarkConvexPolyArea(&ctx, f.verts, 4, f.minY, f.maxY, RC_NULL_AREA, *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding");
  // The regions grow from this distance field, which must describe the ground as it is after
  // cutting and erosion.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("distance field");
  if (!rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea)) {
    return fail("regions");
  }

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset)) {
    return fail("contours");
  }
  // Cutting and erosion can use up all the ground. Returning here matters because Detour refuses
  // to pack a tile without polygons.
  if (cset->nconts == 0) return true;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh)) {
    return fail("polygon mesh");
  }
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                       cfg.detailSampleMaxError, *dmesh)) {
    return fail("detail mesh");
  }
  if (pmesh->npolys == 0) return true;
  return PackTile(tileX, tileZ, *pmesh, *dmesh, out, error);
}

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// Returns an empty string for usable geometry, otherwise a phrase naming the first fault. The
// later steps index vertices and flags without checks and rely on this having passed.
std::string ValidateGeometry(const NavGeometry& geometry) {
  if (geometry.triangles.empty()) return "has no triangles";
  if (geometry.triangles.size() % 3 != 0) {
    return "has " + std::to_string(geometry.triangles.size()) +
           " triangle indices, not a multiple of three";
  }
  const size_t vertexCount = geometry.vertices.size();
  // The vertices are flattened to three floats each; the limit keeps that count within an int.
  if (vertexCount > static_cast<size_t>(INT32_MAX / 3)) return "has too many vertices";
  for (size_t i = 0; i < vertexCount; ++i) {
    if (!Finite(geometry.vertices[i])) return "vertex " + std::to_string(i) + " is not finite";
  }
  for (size_t i = 0; i < geometry.triangles.size(); ++i) {
    const int v = geometry.triangles[i];
    // The sign is tested first, because a negative index cast to size_t would turn into a huge
    // one.
    if (v < 0 || static_cast<size_t>(v) >= vertexCount) {
      return "triangle " + std::to_string(i / 3) + " uses vertex " + std::to_string(v) + " of " +
             std::to_string(vertexCount);
    }
  }
  const size_t triangleCount = geometry.triangles.size() / 3;
  if (!geometry.walkable.empty() && geometry.walkable.size() != triangleCount) {
    return "has " + std::to_string(geometry.walkable.size()) + " walkable flags for " +
           std::to_string(triangleCount) + " triangles";
  }
  for (size_t i = 0; i < geometry.obstacles.size(); ++i) {
    const NavBox& box = geometry.obstacles[i];
    const Vec3& h = box.halfExtents;
    if (!Finite(box.center) || !Finite(h) || !std::isfinite(box.yawDegrees) || h.x < 0 || h.y < 0 ||
        h.z < 0) {
      return "obstacle " + std::to_string(i) + " is not a finite box with non-negative extents";
    }
  }
  return {};
}

// Places the tile grid over the geometry and splits the reference bits between tiles and polygons.
// Needs at least one triangle and valid indices. Only vertices that triangles use count, so a
// stray one does not enlarge the grid.
bool ComputeLayout(const NavGeometry& geometry, const NavBuildSettings& settings,
                   TileLayout& layout, std::string& error) {
  Vec3 lo = geometry.vertices[static_cast<size_t>(geometry.triangles[0])];
  Vec3 hi = lo;
  for (int v : geometry.triangles) {
    lo = Vec3::Min(lo, geometry.vertices[static_cast<size_t>(v)]);
    hi = Vec3::Max(hi, geometry.vertices[static_cast<size_t>(v)]);
  }
  layout = {};
  layout.origin[0] = lo.x;
  // Recast rounds a surface up to the top of its voxel. Starting the grid just under one voxel
  // below the lowest surface makes that surface (the ground) round up by almost nothing, instead
  // of leaving agents a whole voxel above it.
  layout.origin[1] = lo.y - 0.99f * settings.cellHeight;
  layout.origin[2] = lo.z;
  // Headroom over the highest surface, so flat ground still has a volume to voxelise.
  layout.maxY = hi.y + settings.agentHeight;
  // Tiles are a whole number of cells, so the real size can differ from the setting: 10 with cells
  // of 0.3 gives 33 cells, or 9.9.
  layout.tileCells = static_cast<int>(std::lround(settings.tileSize / settings.cellSize));
  layout.tileWorld = static_cast<float>(layout.tileCells) * settings.cellSize;
  // A width of 25 over tiles of 9.9 gives 3. The floor of 1 keeps a tile for geometry with no
  // extent along an axis, such as an upright wall.
  const double tilesX =
      std::max(1.0, std::ceil(static_cast<double>(hi.x - lo.x) / layout.tileWorld));
  const double tilesZ =
      std::max(1.0, std::ceil(static_cast<double>(hi.z - lo.z) / layout.tileWorld));
  // Compared as doubles, before the casts below, since a huge level with tiny tiles could overflow
  // an int.
  if (tilesX * tilesZ > static_cast<double>(1 << kMaxTileBits)) {
    error = "would need " + std::to_string(static_cast<long long>(tilesX * tilesZ)) +
            " tiles, more than " + std::to_string(1 << kMaxTileBits) + "; use larger tiles";
    return false;
  }
  layout.tilesX = static_cast<int>(tilesX);
  layout.tilesZ = static_cast<int>(tilesZ);
  const int tileBits = Log2Ceil(static_cast<long long>(layout.tilesX) * layout.tilesZ);
  // Fewer tiles leave more room for polygons, up to the cap: 12 tiles take 4 bits, and the 18 left
  // are cut to 15, or 32768 polygons; 1000 tiles take 10 and leave 12, or 4096.
  layout.maxPolysPerTile = 1 << std::min(kRefBits - tileBits, kMaxPolyBits);
  return true;
}

// Threads draw tile numbers from a shared counter and write only to the blob and error of that
// number. Both vectors get their full size before the threads start, so no lock is needed. On
// failure `tiles` is left as it was.
bool BuildTiles(const NavGeometry& geometry, const NavBuildSettings& settings,
                const TileLayout& layout, std::vector<TileBlob>& tiles, std::string& error) {
  const TileBuild build(geometry, settings, layout);
  const int tileCount = layout.tilesX * layout.tilesZ;
  std::vector<TileBlob> blobs(static_cast<size_t>(tileCount));
  std::vector<std::string> errors(static_cast<size_t>(tileCount));
  std::atomic<int> next{0};
  auto work = [&]() {
    RecastContext ctx;
    // Each fetch gives a number to exactly one thread. Numbers run along x first: with 3 tiles
    // across, 7 is tile (1, 2).
    for (int i = next++; i < tileCount; i = next++) {
      std::string& tileError = errors[static_cast<size_t>(i)];
      // An exception leaving a thread's function would end the program, so it becomes the tile's
      // error instead.
      try {
        if (!build.Build(i % layout.tilesX, i / layout.tilesX, ctx, blobs[static_cast<size_t>(i)],
                         tileError) &&
            tileError.empty()) {
          // An empty error string means success further down, so a failure without a message needs
          // a text.
          tileError = "failed";
        }
      } catch (const std::exception& e) {
        tileError = e.what();
      }
    }
  };
  const int workers =
      std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, std::min(tileCount, 16));
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread is itself a worker, so the bake finishes even if no
  // thread can be started.
  for (int w = 1; w < workers; ++w) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // fewer threads only makes the build slower
    }
  }
  work();
  for (std::thread& t : pool) t.join();

  // Read only after the joins. The lowest numbered failure is reported, whichever thread finished
  // first.
  for (int i = 0; i < tileCount; ++i) {
    if (!errors[static_cast<size_t>(i)].empty()) {
      error = "tile (" + std::to_string(i % layout.tilesX) + ", " +
              std::to_string(i / layout.tilesX) + ") " + errors[static_cast<size_t>(i)];
      return false;
    }
  }
  tiles.clear();
  for (TileBlob& blob : blobs) {
    // Tiles without ground are dropped; the rest stay in grid order, however the threads shared
    // the work.
    if (blob.data) tiles.push_back(std::move(blob));
  }
  return true;
}

}  // namespace eng::nav_internal
