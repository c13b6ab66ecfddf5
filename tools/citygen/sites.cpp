#include "tools/citygen/sites.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>

#include "tools/citygen/city_layout.h"

namespace citygen {
namespace {

using eng::Vec3;

// The mission types and how many sites each gets.
constexpr struct {
  const char* kind;
  int count;
} kRoster[] = {
    {"Fighting", 4}, {"Boss", 2},       {"RevaVoz", 1},   {"Zavoz", 1},
    {"ZedavOdi", 1}, {"DefuseBomb", 2}, {"FindCat", 2},   {"SupportFriend", 2},
    {"Robery", 2},   {"Shipping", 2},   {"Traversal", 2}, {"StopRacing", 2},
};

constexpr float kSiteSpacing = 70;
constexpr float kSpawnSpacing = 120;
constexpr float kSpawnSiteClearance = 30;  // a spawn point is not a mission's doorstep
constexpr int kSpawnPointCount = 8;
// A mission's fight knocks the hero about: a site on the quay's edge sends him into the bay.
constexpr float kSiteShoreClearance = 15;

float FlatDistance(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

bool FarFromAll(const Vec3& p, const std::vector<Vec3>& taken, float spacing) {
  for (const Vec3& t : taken) {
    if (FlatDistance(p, t) < spacing) return false;
  }
  return true;
}

// Picks points on the sidewalk loops of blocks in a random order, a side midpoint of each,
// keeping them spacing apart and clearance away from avoid; stops at count or when the blocks
// run out. With shoreClearance above 0, a midpoint that near the shore gives way to the one on
// the block's far side (the same draw, so the other points stay where they were).
std::vector<Vec3> SpreadPoints(const CityGrid& grid, eng::Random& rng, std::size_t count,
                               float spacing, const std::vector<Vec3>& avoid, float clearance,
                               float shoreClearance) {
  std::vector<std::size_t> order(grid.blocks.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  for (std::size_t i = order.size(); i > 1; --i) {  // Fisher-Yates
    std::swap(order[i - 1], order[static_cast<std::size_t>(rng.Range(0, static_cast<int>(i)))]);
  }
  std::vector<Vec3> out;
  for (std::size_t block : order) {
    if (out.size() == count) break;
    const game::WaypointLoop loop = SidewalkLoop(grid.blocks[block]);
    std::size_t side = static_cast<std::size_t>(1 + 2 * rng.Range(0, 4));  // odd: midpoints
    if (loop[side].z < kShoreZ + shoreClearance) side = (side + loop.size() / 2) % loop.size();
    const Vec3 p = loop[side];
    if (p.z < kShoreZ + shoreClearance) continue;
    if (!FarFromAll(p, out, spacing) || !FarFromAll(p, avoid, clearance)) continue;
    out.push_back(p);
  }
  return out;
}

}  // namespace

std::vector<game::CityMissionSite> PlaceMissionSites(const CityGrid& grid, eng::Random& rng) {
  std::size_t total = 0;
  for (const auto& entry : kRoster) total += static_cast<std::size_t>(entry.count);
  const std::vector<Vec3> points =
      SpreadPoints(grid, rng, total, kSiteSpacing, {}, 0, kSiteShoreClearance);
  if (points.size() < total) {
    throw std::runtime_error("room for only " + std::to_string(points.size()) + " of " +
                             std::to_string(total) + " mission sites");
  }
  std::vector<game::CityMissionSite> sites;
  std::size_t next = 0;
  for (const auto& entry : kRoster) {
    for (int i = 0; i < entry.count; ++i) sites.push_back({entry.kind, i, points[next++]});
  }
  return sites;
}

std::vector<Vec3> PlaceSpawnPoints(const CityGrid& grid,
                                   const std::vector<game::CityMissionSite>& sites,
                                   eng::Random& rng) {
  std::vector<Vec3> avoid;
  for (const game::CityMissionSite& site : sites) avoid.push_back(site.position);
  std::vector<Vec3> points =
      SpreadPoints(grid, rng, kSpawnPointCount, kSpawnSpacing, avoid, kSpawnSiteClearance, 0);
  if (points.empty()) throw std::runtime_error("no room for a spawn point");
  return points;
}

}  // namespace citygen
