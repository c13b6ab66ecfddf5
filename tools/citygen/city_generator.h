#pragma once
// The whole city from one seed. The same seed gives the same city on every machine: every draw
// comes from eng::Random, in a fixed order.
#include <cstdint>

#include "game/city/city_data.h"

namespace citygen {

// The seed of the city checked in under data/city.
inline constexpr std::uint64_t kCitySeed = 1207;

// Throws std::runtime_error when a seed leaves no room for everything the city must hold.
game::CityData GenerateCity(std::uint64_t seed);

}  // namespace citygen
