#pragma once
// The navigation mesh of the city: the land is walkable, buildings and the poles on the
// sidewalks stand in the way, and ground under water is not walked.
#include <cstdint>
#include <filesystem>

#include "engine/core/world.h"
#include "engine/nav/nav_build_settings.h"
#include "engine/nav/nav_geometry.h"
#include "game/city/city_data.h"

namespace game {

eng::NavGeometry CityNavGeometry(const CityData& city);
eng::NavBuildSettings CityNavSettings();

// Loads the mesh from cacheFile when it was baked from this city, else bakes it (and writes the
// cache; an empty path bakes without one), then hands it to the world's NavSystem. Returns the
// mesh's build hash, or 0 with the error logged when no mesh could be made.
std::uint64_t InstallCityNavMesh(eng::World& world, const CityData& city,
                                 const std::filesystem::path& cacheFile);

}  // namespace game
