#pragma once
// Zip points around every mission site: roof corners of the buildings nearby and a post on a
// street corner, all between kSiteZipMin and kSiteZipMax from the site.
#include <vector>

#include "game/city/city_records.h"
#include "tools/citygen/city_grid.h"

namespace citygen {

std::vector<game::CityZipPoint> PlaceZipPoints(const CityGrid& grid,
                                               const std::vector<game::CityBuilding>& buildings,
                                               const std::vector<game::CityMissionSite>& sites);

}  // namespace citygen
