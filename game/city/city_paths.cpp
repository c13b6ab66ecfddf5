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

const WorldCityPaths* Current() {
  const eng::World* world = eng::World::CurrentOrNull();
  return world ? world->FindService<WorldCityPaths>() : nullptr;
}

}  // namespace

const std::filesystem::path& CityPaths::DataDir() {
  const WorldCityPaths* paths = Current();
  return paths ? paths->data : kDefaultDataDir;
}
void CityPaths::SetDataDir(std::filesystem::path dir) {
  eng::World::Current().Service<WorldCityPaths>().data = std::move(dir);
}
const std::filesystem::path& CityPaths::CacheDir() {
  const WorldCityPaths* paths = Current();
  return paths ? paths->cache : kDefaultCacheDir;
}
void CityPaths::SetCacheDir(std::filesystem::path dir) {
  eng::World::Current().Service<WorldCityPaths>().cache = std::move(dir);
}

}  // namespace game
