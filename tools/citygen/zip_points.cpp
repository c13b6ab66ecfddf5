/*
 * Gives each mission site up to kRoofZipPointsPerSite roof corners, nearest first, and then at
 * most one curbside post. All sites add to one list, and a point already in it is not added again,
 * so neighbouring sites can share one. Nothing random is drawn: the result and its order follow
 * from the order of the sites, buildings and blocks.
 */
#include "tools/citygen/zip_points.h"

#include <algorithm>

#include "tools/citygen/city_layout.h"

namespace citygen {
namespace {

using eng::Vec3;
using game::CityZipPoint;
using game::ZipPointKind;

constexpr float kRoofCornerInset = 1;  // inside both rims, so the player lands on the roof
constexpr float kPostCurbInset = 0.5f;

struct Candidate {
  Vec3 position;
  float distance;
};

bool InRange(float d) { return d >= kSiteZipMin && d <= kSiteZipMax; }

// The roof corner of the building nearest the site.
Vec3 NearestRoofCorner(const game::CityBuilding& b, const Vec3& site) {
  // A building 20 wide centred on x = 100 gives dx = 9, so a site at x = 130 gets the corner at x
  // = 109. A site level with the centre takes the positive side.
  const float dx = b.sizeX / 2 - kRoofCornerInset;
  const float dz = b.sizeZ / 2 - kRoofCornerInset;
  return {site.x >= b.x ? b.x + dx : b.x - dx, b.height + game::kZipPointLift,
          site.z >= b.z ? b.z + dz : b.z - dz};
}

std::vector<Candidate> RoofCandidates(const std::vector<game::CityBuilding>& buildings,
                                      const Vec3& site) {
  std::vector<Candidate> out;
  for (const game::CityBuilding& b : buildings) {
    const Vec3 p = NearestRoofCorner(b, site);
    // Measured to the lifted roof point, so height counts: a tower right beside the site can be
    // out of range.
    const float d = Vec3::Distance(p, site);
    if (InRange(d)) out.push_back({p, d});
  }
  // Ties keep the buildings' order, so the choice does not depend on the sort.
  std::stable_sort(out.begin(), out.end(),
                   [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  return out;
}

// The nearest block corner, at the curb, whose post top is in range.
bool NearestPost(const CityGrid& grid, const Vec3& site, Vec3& out) {
  // Means nothing until found is set.
  float best = 0;
  bool found = false;
  for (const CityBlock& block : grid.blocks) {
    const game::GroundRect r = block.area;
    const float i = kPostCurbInset;
    const Vec3 corners[4] = {{r.minX + i, 0, r.minZ + i},
                             {r.maxX - i, 0, r.minZ + i},
                             {r.maxX - i, 0, r.maxZ - i},
                             {r.minX + i, 0, r.maxZ - i}};
    // A copy, so the height can be set here. On equal distances the earlier corner stays.
    for (Vec3 c : corners) {
      c.y = kPostHeight + game::kZipPointLift;
      const float d = Vec3::Distance(c, site);
      if (InRange(d) && (!found || d < best)) {
        best = d;
        out = c;
        found = true;
      }
    }
  }
  return found;
}

// Exact comparison is enough, because the same corner reached from two sites comes from the same
// arithmetic on the same numbers.
void AddUnique(std::vector<CityZipPoint>& points, const Vec3& p, ZipPointKind kind) {
  for (const CityZipPoint& q : points) {
    if (q.position.x == p.x && q.position.y == p.y && q.position.z == p.z) return;
  }
  points.push_back({p, kind});
}

}  // namespace

std::vector<CityZipPoint> PlaceZipPoints(const CityGrid& grid,
                                         const std::vector<game::CityBuilding>& buildings,
                                         const std::vector<game::CityMissionSite>& sites) {
  std::vector<CityZipPoint> points;
  for (const game::CityMissionSite& site : sites) {
    const std::vector<Candidate> roofs = RoofCandidates(buildings, site.position);
    const std::size_t n = std::min<std::size_t>(kRoofZipPointsPerSite, roofs.size());
    // A roof corner that an earlier site already added still uses up one of this site's places; no
    // farther roof replaces it.
    for (std::size_t i = 0; i < n; ++i) AddUnique(points, roofs[i].position, ZipPointKind::Roof);
    Vec3 post;
    if (NearestPost(grid, site.position, post)) AddUnique(points, post, ZipPointKind::Post);
  }
  return points;
}

}  // namespace citygen
