#pragma once
// The benchmarks' city: a square of box buildings with streets between them, and spots on those
// streets. Built from a small fixed generator, so every run and every benchmark gets the same one.
#include <cstdint>
#include <vector>

#include "engine/math/vec3.h"

namespace bench_city {

constexpr float kCity = 600;  // metres across

class Lcg {
 public:
  float Next01() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1ull << 24);
  }
  float Range(float lo, float hi) { return lo + (hi - lo) * Next01(); }

 private:
  std::uint64_t state_ = 12345;
};

struct Building {
  eng::Vec3 center;
  eng::Vec3 size;
};

inline int PerRow(int buildings) {
  int perRow = 1;
  while (perRow * perRow < buildings) ++perRow;
  return perRow;
}

inline std::vector<Building> City(int buildings) {
  std::vector<Building> out;
  const int perRow = PerRow(buildings);
  const float cell = kCity / static_cast<float>(perRow);
  Lcg rng;
  for (int i = 0; i < buildings; ++i) {
    const float x = (static_cast<float>(i % perRow) + 0.5f) * cell - kCity / 2;
    const float z = (static_cast<float>(i / perRow) + 0.5f) * cell - kCity / 2;
    const float h = rng.Range(6, 120);
    out.push_back({{x, h / 2, z}, {cell * 0.6f, h, cell * 0.6f}});
  }
  return out;
}

// On the streets between buildings: a cell corner plus a little, a few metres up.
inline eng::Vec3 StreetSpot(Lcg& rng, int buildings) {
  const int perRow = PerRow(buildings);
  const float cell = kCity / static_cast<float>(perRow);
  const float x =
      static_cast<float>(static_cast<int>(rng.Range(0, static_cast<float>(perRow)))) * cell -
      kCity / 2 + rng.Range(-0.1f, 0.1f) * cell;
  const float z =
      static_cast<float>(static_cast<int>(rng.Range(0, static_cast<float>(perRow)))) * cell -
      kCity / 2 + rng.Range(-0.1f, 0.1f) * cell;
  return {x, rng.Range(1, 20), z};
}

}  // namespace bench_city
