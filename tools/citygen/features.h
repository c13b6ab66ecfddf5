#pragma once
// What is not a street or a building: the ground slabs, the bay, the speed zones and the props
// that hang over the streets.
#include <vector>

#include "engine/math/random.h"
#include "game/city/city_records.h"
#include "tools/citygen/city_grid.h"

namespace citygen {

// The land slab, its top at y = 0, and the floor of the bay below the water.
std::vector<game::CityBox> MakeGround(const CityGrid& grid);
std::vector<game::CityWater> MakeWater();
// Cubes high over the streets for gliding through, and flat ones on the bay for skating.
std::vector<game::CityBox> MakeSpeedZones(const CityGrid& grid, eng::Random& rng);
// Banners across the streets and lamps along the curbs, under where the hero swings.
std::vector<game::CityProp> MakeProps(const CityGrid& grid, eng::Random& rng);

}  // namespace citygen
