/*
 * Keeps a data and a cache directory for each world in a service type private to this code. The
 * getters only search for that service and fall back to the build's defaults when there is none;
 * the setters go through Service and replace one path, leaving the other as it was.
 */
#include "game/city/city_paths.h"

#include <utility>

#include "engine/core/world.h"

namespace game {
namespace {

const std::filesystem::path kDefaultDataDir = SF_DEFAULT_DATA_DIR;
const std::filesystem::path kDefaultCacheDir = SF_DEFAULT_CACHE_DIR;

// The directories the program gave this world.
struct WorldCityPaths {
  explicit WorldCityPaths(eng::World&) {}
  std::filesystem::path data = kDefaultDataDir;
  std::filesystem::path cache = kDefaultCacheDir;
};

}  // namespace

const std::filesystem::path& CityPaths::DataDir(const eng::World& world) {
  const WorldCityPaths* paths = world.FindService<WorldCityPaths>();
  // A reference into the service shows a later SetDataDir; one to the default does not.
  return paths ? paths->data : kDefaultDataDir;
}
void CityPaths::SetDataDir(eng::World& world, std::filesystem::path dir) {
  world.Service<WorldCityPaths>().data = std::move(dir);
}
const std::filesystem::path& CityPaths::CacheDir(const eng::World& world) {
  const WorldCityPaths* paths = world.FindService<WorldCityPaths>();
  return paths ? paths->cache : kDefaultCacheDir;
}
void CityPaths::SetCacheDir(eng::World& world, std::filesystem::path dir) {
  world.Service<WorldCityPaths>().cache = std::move(dir);
}

}  // namespace game
