#pragma once
// Where things start: mission sites and the player's spawn points, all on sidewalks.
#include <vector>

#include "engine/math/random.h"
#include "game/city/city_records.h"
#include "tools/citygen/city_grid.h"

namespace citygen {

// One site per entry of the mission roster, each on its own block and spread apart. Throws
// std::runtime_error when the grid has no room for them all.
std::vector<game::CityMissionSite> PlaceMissionSites(const CityGrid& grid, eng::Random& rng);

// Spread over the city, clear of the mission sites.
std::vector<eng::Vec3> PlaceSpawnPoints(const CityGrid& grid,
                                        const std::vector<game::CityMissionSite>& sites,
                                        eng::Random& rng);

}  // namespace citygen
