#pragma once
// The city file's text: one top-level key per line group and one record per line, so the checked
// in file stays small and a change to the generator shows as a readable diff.
#include <string>

#include "game/city/city_data.h"

namespace citygen {

std::string WriteCityJson(const game::CityData& city);

}  // namespace citygen
