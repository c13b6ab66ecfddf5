#pragma once
// The city as data: what tools/citygen writes to data/city/city.json and the game builds its
// scene from. data/city/README.md describes the file.
#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/city/city_records.h"

namespace game {

struct CityData {
  static constexpr int kFormat = 1;

  std::uint64_t seed = 0;
  GroundRect bounds;
  std::vector<CityBox> ground;  // solid ground slabs; their tops are what one stands on
  std::vector<GroundRect> streets;
  std::vector<GroundRect> sidewalks;
  std::vector<CityBuilding> buildings;
  std::vector<CityZipPoint> zipPoints;
  std::vector<CityWater> water;
  std::vector<CityBox> speedZones;
  std::vector<CityProp> props;
  WaypointLoop chaseRoute;
  std::vector<WaypointLoop> sidewalkLoops;
  std::vector<eng::Vec3> spawnPoints;
  std::vector<CityMissionSite> missionSites;

  // Reads and checks a city file. Anything wrong throws eng::DataError with one line naming the
  // file and the field, e.g. "data/city/city.json: buildings[3].height: must be above 0, got -2".
  static CityData Load(const std::filesystem::path& path);
  // The same from parsed JSON; display is the file name the error lines use.
  static CityData FromJson(const nlohmann::json& json, const std::string& display);
};

}  // namespace game
