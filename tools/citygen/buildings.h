#pragma once
// Box buildings on the lots of the grid: one to four per block, taller toward downtown, with a
// few towers above 100 m.
#include <vector>

#include "engine/math/random.h"
#include "game/city/city_records.h"
#include "tools/citygen/city_grid.h"

namespace citygen {

// Footprints, heights and climbable faces; the zip edges are added afterwards.
std::vector<game::CityBuilding> PlaceBuildings(const CityGrid& grid, eng::Random& rng);

}  // namespace citygen
