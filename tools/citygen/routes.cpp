#include "tools/citygen/routes.h"

namespace citygen {
namespace {

constexpr int kMinRouteBlocks = 3;

// A span of at least kMinRouteBlocks between two of count lines: [first, last].
void PickSpan(int count, eng::Random& rng, int& first, int& last) {
  first = rng.Range(0, count - kMinRouteBlocks);
  last = rng.Range(first + kMinRouteBlocks, count);
}

// From line index `from` toward `to` (either way) on the lines, with the fixed coordinate fixed:
// each crossing and the midpoint after it, leaving out the crossing at `to`.
void Leg(const std::vector<float>& lines, int from, int to, float fixed, bool alongX,
         game::WaypointLoop& out) {
  const int step = to > from ? 1 : -1;
  for (int i = from; i != to; i += step) {
    const float here = lines[static_cast<std::size_t>(i)];
    const float mid = (here + lines[static_cast<std::size_t>(i + step)]) / 2;
    for (float v : {here, mid}) {
      out.push_back(alongX ? eng::Vec3{v, 0, fixed} : eng::Vec3{fixed, 0, v});
    }
  }
}

}  // namespace

game::WaypointLoop MakeChaseRoute(const CityGrid& grid, eng::Random& rng) {
  int x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  PickSpan(static_cast<int>(grid.xLines.size()), rng, x0, x1);
  PickSpan(static_cast<int>(grid.zLines.size()), rng, z0, z1);
  const float south = grid.zLines[static_cast<std::size_t>(z0)];
  const float north = grid.zLines[static_cast<std::size_t>(z1)];
  const float west = grid.xLines[static_cast<std::size_t>(x0)];
  const float east = grid.xLines[static_cast<std::size_t>(x1)];
  game::WaypointLoop route;
  Leg(grid.xLines, x0, x1, south, true, route);
  Leg(grid.zLines, z0, z1, east, false, route);
  Leg(grid.xLines, x1, x0, north, true, route);
  Leg(grid.zLines, z1, z0, west, false, route);
  return route;
}

std::vector<game::WaypointLoop> MakeSidewalkLoops(const CityGrid& grid) {
  std::vector<game::WaypointLoop> loops;
  for (const CityBlock& block : grid.blocks) loops.push_back(SidewalkLoop(block));
  return loops;
}

}  // namespace citygen
