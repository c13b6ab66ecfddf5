#include "game/city/city_paths.h"

#include <utility>

namespace game {
namespace {

std::filesystem::path& DataDirSlot() {
  static std::filesystem::path dir = SF_DEFAULT_DATA_DIR;
  return dir;
}

std::filesystem::path& CacheDirSlot() {
  static std::filesystem::path dir = SF_DEFAULT_CACHE_DIR;
  return dir;
}

}  // namespace

const std::filesystem::path& CityPaths::DataDir() { return DataDirSlot(); }
void CityPaths::SetDataDir(std::filesystem::path dir) { DataDirSlot() = std::move(dir); }
const std::filesystem::path& CityPaths::CacheDir() { return CacheDirSlot(); }
void CityPaths::SetCacheDir(std::filesystem::path dir) { CacheDirSlot() = std::move(dir); }

}  // namespace game
