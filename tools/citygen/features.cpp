/*
 * Makes the ground slabs and the water from fixed measures, and draws speed zones, banners and
 * lamps at random places on the grid. Speed zones over streets and banners share RandomMidBlock,
 * which picks a spot between two crossings, while lamps start from a block's area. Boxes are given
 * by centre and full size, so a top or bottom lies half a size from the centre.
 */
#include "tools/citygen/features.h"

#include "tools/citygen/city_layout.h"

namespace citygen {
namespace {

using eng::Vec3;
using game::CityBox;

constexpr int kStreetSpeedZones = 8;
constexpr int kWaterSpeedZones = 2;
constexpr float kSpeedZoneSide = 10;  // fits between the curbs
constexpr int kBannerCount = 8;
constexpr int kLampCount = 8;
constexpr float kLampHeight = 7;
constexpr float kLampCurbInset = 0.5f;
constexpr float kPoleThickness = 0.3f;

// A point halfway between two crossings of a random street, with the street's direction.
struct StreetSpot {
  Vec3 point;
  bool alongZ;  // the street runs along z
};

// Spends three draws: direction, street, then the gap between crossings. The parts of a street
// beyond its outermost crossings are never chosen.
StreetSpot RandomMidBlock(const CityGrid& grid, eng::Random& rng) {
  const bool alongZ = rng.Range(0, 2) == 0;
  const std::vector<float>& lines = alongZ ? grid.xLines : grid.zLines;
  const std::vector<float>& cross = alongZ ? grid.zLines : grid.xLines;
  const float line = lines[static_cast<std::size_t>(rng.Range(0, static_cast<int>(lines.size())))];
  // One less than the number of crossing lines, so gap + 1 stays in range; there must be at least
  // two. Crossings at -30 and 50 give 10.
  const std::size_t gap =
      static_cast<std::size_t>(rng.Range(0, static_cast<int>(cross.size()) - 1));
  const float along = (cross[gap] + cross[gap + 1]) / 2;
  return {alongZ ? Vec3{line, 0, along} : Vec3{along, 0, line}, alongZ};
}

// Across the street from one sidewalk to the other, halfway between two crossings.
game::CityProp MakeBanner(const CityGrid& grid, eng::Random& rng) {
  // 12 + 8 - 2 = 18 m, so each end stops 1 m short of the sidewalk's far edge.
  const float span = kRoadWidth + 2 * kSidewalkWidth - 2;
  const StreetSpot spot = RandomMidBlock(grid, rng);
  const Vec3 center{spot.point.x, static_cast<float>(rng.Range(10, 19)), spot.point.z};
  const Vec3 size =
      spot.alongZ ? Vec3{span, 1.5f, kPoleThickness} : Vec3{kPoleThickness, 1.5f, span};
  return {"Banner", {center, size}};
}

// At a quarter point of one side of a block, just inside the curb.
game::CityProp MakeLamp(const CityGrid& grid, eng::Random& rng) {
  const int blockCount = static_cast<int>(grid.blocks.size());
  const game::GroundRect& a = grid.blocks[static_cast<std::size_t>(rng.Range(0, blockCount))].area;
  // Gives 0.25, 0.5 or 0.75, which keeps lamps away from the block's corners.
  const float t = 0.25f * static_cast<float>(rng.Range(1, 4));
  const float x = a.minX + (a.maxX - a.minX) * t;
  const float z = a.minZ + (a.maxZ - a.minZ) * t;
  const float in = kLampCurbInset;
  const Vec3 bases[4] = {
      {x, 0, a.minZ + in}, {x, 0, a.maxZ - in}, {a.minX + in, 0, z}, {a.maxX - in, 0, z}};
  const Vec3 base = bases[rng.Range(0, 4)];
  return {"Lamp",
          {{base.x, kLampHeight / 2, base.z}, {kPoleThickness, kLampHeight, kPoleThickness}}};
}

}  // namespace

std::vector<CityBox> MakeGround(const CityGrid& grid) {
  const game::GroundRect& land = grid.land;
  // The shore at -260 leaves a strip 40 m wide. Its slab is 2 m thick, from y = -10 to -8, level
  // with the underside of the land.
  const float bayDepth = land.minZ + kHalfSize;
  return {
      {{(land.minX + land.maxX) / 2, -kGroundDepth / 2, (land.minZ + land.maxZ) / 2},
       {land.maxX - land.minX, kGroundDepth, land.maxZ - land.minZ}},
      {{0, (kBayFloor - kGroundDepth) / 2, -kHalfSize + bayDepth / 2},
       {2 * kHalfSize, kGroundDepth + kBayFloor, bayDepth}},
  };
}

std::vector<game::CityWater> MakeWater() {
  const float depth = kWaterTop - kBayFloor;
  // Uses kShoreZ where MakeGround uses grid.land.minZ. MakeGrid sets one from the other, and they
  // must stay equal for the water to meet the land.
  const float width = kShoreZ + kHalfSize;
  const Vec3 center{0, kBayFloor + depth / 2, -kHalfSize + width / 2};
  return {{{center, {2 * kHalfSize, depth, width}}, {center.x, kWaterTop, center.z}}};
}

std::vector<CityBox> MakeSpeedZones(const CityGrid& grid, eng::Random& rng) {
  std::vector<CityBox> zones;
  const float s = kSpeedZoneSide;
  // Repeats until eight different spots are found, so the grid must offer at least that many. A
  // rejected spot has already spent its height draw, and the number of draws varies with the seed.
  while (zones.size() < static_cast<std::size_t>(kStreetSpeedZones)) {
    Vec3 p = RandomMidBlock(grid, rng).point;
    p.y = static_cast<float>(rng.Range(30, 61));
    bool taken = false;  // one zone over a stretch of street
    // Exact comparison works because the same street and gap always compute the same floats.
    // Height is ignored, so zones are not stacked.
    for (const CityBox& z : zones) taken = taken || (z.center.x == p.x && z.center.z == p.z);
    if (!taken) zones.push_back({p, {s, s, s}});
  }
  const float bayMiddle = (kShoreZ - kHalfSize) / 2;
  for (int i = 0; i < kWaterSpeedZones; ++i) {
    // From -250 to 250 in steps of 10 m, which keeps the 10 m zone inside the city's bounds.
    const float x = static_cast<float>(rng.Range(-25, 26) * 10);
    // Skaters ride just above the surface: the zone reaches from below it to over their heads.
    zones.push_back({{x, kWaterTop + 1, bayMiddle}, {s, 4, s}});
  }
  return zones;
}

// Banners are drawn before lamps, so changing kBannerCount also moves the lamps.
std::vector<game::CityProp> MakeProps(const CityGrid& grid, eng::Random& rng) {
  std::vector<game::CityProp> props;
  for (int i = 0; i < kBannerCount; ++i) props.push_back(MakeBanner(grid, rng));
  for (int i = 0; i < kLampCount; ++i) props.push_back(MakeLamp(grid, rng));
  return props;
}

}  // namespace citygen
