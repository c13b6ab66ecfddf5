/*
 * Lays out jittered street lines, takes the stretches between their roads along both axes, and
 * makes a block of each pair of stretches. Streets, sidewalk strips and walking loops are then
 * derived from those lines and blocks without further draws.
 */
#include "tools/citygen/city_grid.h"

#include "tools/citygen/city_layout.h"

namespace citygen {
namespace {

using game::GroundRect;

// Lines must ascend for Spans. Neighbours 80 m apart can close in by 12 m at most, which leaves 56
// m between roads and a 48 m lot.
constexpr float kXLines[] = {-240, -160, -80, 0, 80, 160, 240};
constexpr float kZLines[] = {-190, -110, -30, 50, 130, 210};
constexpr int kJitterSteps = 3;  // a line moves by up to this many 2 m steps either way

template <std::size_t N>
std::vector<float> Jittered(const float (&lines)[N], eng::Random& rng) {
  std::vector<float> out;
  for (float line : lines) {
    // Steps of 2 m keep the lines on whole metres, from 6 m below to 6 m above their base.
    out.push_back(line + 2.0f * static_cast<float>(rng.Range(-kJitterSteps, kJitterSteps + 1)));
  }
  return out;
}

// The stretches between the roads of lines, from lo to hi.
std::vector<std::pair<float, float>> Spans(const std::vector<float>& lines, float lo, float hi) {
  std::vector<std::pair<float, float>> out;
  float start = lo;
  for (float line : lines) {
    // From lo = -300, a line at -240 ends the first stretch at -246 and starts the next at -234. N
    // lines give N + 1 stretches.
    out.emplace_back(start, line - kRoadWidth / 2);
    start = line + kRoadWidth / 2;
  }
  out.emplace_back(start, hi);
  return out;
}

GroundRect Shrunk(const GroundRect& r, float by) {
  return {r.minX + by, r.minZ + by, r.maxX - by, r.maxZ - by};
}

}  // namespace

CityGrid MakeGrid(eng::Random& rng) {
  CityGrid grid;
  // Land begins at the shore, so no street or block reaches into the bay.
  grid.land = {-kHalfSize, kShoreZ, kHalfSize, kHalfSize};
  // The x lines are drawn before the z lines; swapping the two calls gives another city for the
  // same seed.
  grid.xLines = Jittered(kXLines, rng);
  grid.zLines = Jittered(kZLines, rng);
  for (const auto& [minZ, maxZ] : Spans(grid.zLines, grid.land.minZ, grid.land.maxZ)) {
    for (const auto& [minX, maxX] : Spans(grid.xLines, grid.land.minX, grid.land.maxX)) {
      const GroundRect area{minX, minZ, maxX, maxZ};
      grid.blocks.push_back({area, Shrunk(area, kSidewalkWidth)});
    }
  }
  return grid;
}

std::vector<GroundRect> CityGrid::Streets() const {
  std::vector<GroundRect> out;
  const float half = kRoadWidth / 2;
  for (float x : xLines) out.push_back({x - half, land.minZ, x + half, land.maxZ});
  for (float z : zLines) out.push_back({land.minX, z - half, land.maxX, z + half});
  return out;
}

std::vector<GroundRect> CityGrid::Sidewalks() const {
  std::vector<GroundRect> out;
  const float w = kSidewalkWidth;
  for (const CityBlock& b : blocks) {
    const GroundRect& a = b.area;
    out.push_back({a.minX, a.minZ, a.maxX, a.minZ + w});
    out.push_back({a.minX, a.maxZ - w, a.maxX, a.maxZ});
    out.push_back({a.minX, a.minZ + w, a.minX + w, a.maxZ - w});
    out.push_back({a.maxX - w, a.minZ + w, a.maxX, a.maxZ - w});
  }
  return out;
}

game::WaypointLoop SidewalkLoop(const CityBlock& block) {
  // Half the sidewalk's width puts the path 2 m in from the road. The first point is not repeated
  // at the end.
  const GroundRect r = Shrunk(block.area, kSidewalkWidth / 2);
  const float midX = (r.minX + r.maxX) / 2;
  const float midZ = (r.minZ + r.maxZ) / 2;
  return {{r.minX, 0, r.minZ}, {midX, 0, r.minZ}, {r.maxX, 0, r.minZ}, {r.maxX, 0, midZ},
          {r.maxX, 0, r.maxZ}, {midX, 0, r.maxZ}, {r.minX, 0, r.maxZ}, {r.minX, 0, midZ}};
}

}  // namespace citygen
