/*
 * Cuts each block's lot into parcels, puts one box building on each parcel, then turns the
 * buildings closest to downtown into towers. Split divides a lot recursively, Footprint trims each
 * parcel, and MakeBuilding draws a height and climbable faces for what is left. One generator runs
 * through all of it, so block order, parcel order and the number of draws in each step decide the
 * result, and an added draw changes what follows.
 */
#include "tools/citygen/buildings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/citygen/city_layout.h"

namespace citygen {
namespace {

using game::CityBuilding;
using game::GroundRect;

// A 36 m side cut at 40 % gives 14.5 m after snapping, 12.5 m without its half of the alley and at
// least 10.5 m after the setback, still above kMinFootprint.
constexpr float kMinSplitSide = 36;  // a parcel at least this long may be split in two
constexpr int kMaxSplitDepth = 2;    // so at most four buildings a block
constexpr float kMinFootprint = 10;
constexpr float kDowntownX = 0;
constexpr float kDowntownZ = 10;
constexpr float kSuburbDistance = 320;  // from here on buildings stay low
constexpr float kSuburbMaxHeight = 35;

// Lot edges are whole metres, so snapped cuts keep footprints on half metres and building centres
// on quarter metres, which a float holds exactly.
float Snap(float v) { return std::round(v * 2) / 2; }  // to half metres

float Width(const GroundRect& r) { return r.maxX - r.minX; }
float Depth(const GroundRect& r) { return r.maxZ - r.minZ; }

// Cuts across the longer side at 40..60 % of it, leaving an alley between the halves.
void Split(const GroundRect& parcel, int depth, eng::Random& rng, std::vector<GroundRect>& out) {
  const bool alongX = Width(parcel) >= Depth(parcel);
  const float side = alongX ? Width(parcel) : Depth(parcel);
  // A long enough lot is cut without a draw at depth 0; its halves also need an even chance. The
  // draw stands last so that short or fully split parcels spend none.
  const bool split =
      depth < kMaxSplitDepth && side >= kMinSplitSide && (depth == 0 || rng.Range(0, 2) == 0);
  if (!split) {
    out.push_back(parcel);
    return;
  }
  const float fraction = static_cast<float>(rng.Range(40, 61)) / 100;
  GroundRect first = parcel;
  GroundRect second = parcel;
  if (alongX) {
    // With minX 0, side 60 and fraction 0.45 the cut falls at 27, and the halves cover 0..25 and
    // 29..60.
    const float cut = Snap(parcel.minX + side * fraction);
    first.maxX = cut - kAlleyWidth / 2;
    second.minX = cut + kAlleyWidth / 2;
  } else {
    const float cut = Snap(parcel.minZ + side * fraction);
    first.maxZ = cut - kAlleyWidth / 2;
    second.minZ = cut + kAlleyWidth / 2;
  }
  Split(first, depth + 1, rng, out);
  Split(second, depth + 1, rng, out);
}

// Set back from the parcel's edges by 0..1 m on each side, unless that leaves too little.
GroundRect Footprint(const GroundRect& parcel, eng::Random& rng) {
  GroundRect r = parcel;
  r.minX += 0.5f * static_cast<float>(rng.Range(0, 3));
  r.maxX -= 0.5f * static_cast<float>(rng.Range(0, 3));
  r.minZ += 0.5f * static_cast<float>(rng.Range(0, 3));
  r.maxZ -= 0.5f * static_cast<float>(rng.Range(0, 3));
  // The fallback is the whole parcel, and the four draws are spent either way.
  return Width(r) >= kMinFootprint && Depth(r) >= kMinFootprint ? r : parcel;
}

float DowntownDistance(float x, float z) { return std::hypot(x - kDowntownX, z - kDowntownZ); }

int HeightAt(float x, float z, eng::Random& rng) {
  const float t = std::min(DowntownDistance(x, z) / kSuburbDistance, 1.0f);
  // Falls linearly from 120 m downtown to 35 m at 320 m and beyond: at 160 m, t is 0.5 and top
  // 77.5, so the draw runs from 10 to 77.
  const float top = static_cast<float>(kMaxHeight) - (kMaxHeight - kSuburbMaxHeight) * t;
  return rng.Range(kMinHeight, static_cast<int>(top) + 1);
}

std::uint8_t ClimbableFaces(eng::Random& rng) {
  std::uint8_t faces = 0;
  for (std::uint8_t bit : {game::kFacePosX, game::kFaceNegX, game::kFacePosZ, game::kFaceNegZ}) {
    if (rng.Range(0, 10) < 8) faces |= bit;
  }
  // Should all four draws fail, every face is opened, so no building is left unclimbable.
  return faces ? faces : game::kAllFaces;
}

CityBuilding MakeBuilding(const GroundRect& footprint, eng::Random& rng) {
  CityBuilding b;
  b.x = (footprint.minX + footprint.maxX) / 2;
  b.z = (footprint.minZ + footprint.maxZ) / 2;
  b.sizeX = Width(footprint);
  b.sizeZ = Depth(footprint);
  b.height = static_cast<float>(HeightAt(b.x, b.z, rng));
  b.climbableFaces = ClimbableFaces(rng);
  return b;
}

// The buildings nearest downtown become the towers.
void RaiseTowers(std::vector<CityBuilding>& buildings, eng::Random& rng) {
  std::vector<std::size_t> order(buildings.size());
  // Sorts indices, not buildings, so the list keeps its block order; the stable sort settles equal
  // distances by that order.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return DowntownDistance(buildings[a].x, buildings[a].z) <
           DowntownDistance(buildings[b].x, buildings[b].z);
  });
  const std::size_t count = std::min<std::size_t>(kTowerCount, order.size());
  for (std::size_t i = 0; i < count; ++i) {
    buildings[order[i]].height = static_cast<float>(rng.Range(kTowerMinHeight, kMaxHeight + 1));
  }
}

}  // namespace

std::vector<CityBuilding> PlaceBuildings(const CityGrid& grid, eng::Random& rng) {
  std::vector<CityBuilding> buildings;
  std::vector<GroundRect> parcels;
  for (const CityBlock& block : grid.blocks) {
    parcels.clear();
    Split(block.lot, 0, rng, parcels);
    for (const GroundRect& parcel : parcels) {
      buildings.push_back(MakeBuilding(Footprint(parcel, rng), rng));
    }
  }
  RaiseTowers(buildings, rng);
  return buildings;
}

}  // namespace citygen
