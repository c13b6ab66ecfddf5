#pragma once
// The zip edges of a box building: a closed loop of four edges around the top face, each corner
// pulled 0.5 m in from the rim. Computed once here and written into the city data, so the game
// only reads them.
#include <vector>

#include "game/city/city_records.h"

namespace citygen {

inline constexpr float kRimInset = 0.5f;

// In loop order: corner 1 (+x, +z) to 3 (-x, +z), 3 to 2 (-x, -z), 2 to 4 (+x, -z), 4 to 1.
std::vector<game::ZipEdgeRecord> BoxRoofEdges(const game::CityBuilding& building);

}  // namespace citygen
