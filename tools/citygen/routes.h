#pragma once
// Waypoint loops: the chase car's route along the middle of the streets, and one loop along the
// sidewalk of every block for the pedestrians.
#include <vector>

#include "engine/math/random.h"
#include "game/city/city_records.h"
#include "tools/citygen/city_grid.h"

namespace citygen {

// Around a rectangle of at least three by three blocks, counter-clockwise, with a waypoint at
// every crossing and halfway between crossings.
game::WaypointLoop MakeChaseRoute(const CityGrid& grid, eng::Random& rng);

std::vector<game::WaypointLoop> MakeSidewalkLoops(const CityGrid& grid);

}  // namespace citygen
