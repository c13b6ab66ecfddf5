#pragma once
// The street grid: straight streets on the land in both directions, and the blocks between them.
// Every block is ringed by its sidewalk; what is inside the ring is the block's lot.
#include <vector>

#include "engine/math/random.h"
#include "game/city/city_records.h"

namespace citygen {

struct CityBlock {
  game::GroundRect area;  // between the roads (or a road and the city's edge), sidewalk included
  game::GroundRect lot;   // inside the sidewalk ring
};

struct CityGrid {
  game::GroundRect land;
  std::vector<float> xLines;  // centre lines of the streets that run along z
  std::vector<float> zLines;  // centre lines of the streets that run along x
  std::vector<CityBlock> blocks;

  std::vector<game::GroundRect> Streets() const;
  // Four strips per block: south and north full width, west and east between them.
  std::vector<game::GroundRect> Sidewalks() const;
};

CityGrid MakeGrid(eng::Random& rng);

// The middle of the block's sidewalk ring: corners and side midpoints, counter-clockwise from the
// south-west corner.
game::WaypointLoop SidewalkLoop(const CityBlock& block);

}  // namespace citygen
