#pragma once
// Where the city builder reads the city and keeps the navigation mesh it bakes from it. The
// program sets both for its world from its command line (--data-dir, --save-dir); until then, and
// outside any world, they are the project's data directory and a cache folder in the build
// directory. Setting them needs a current world.
#include <filesystem>

namespace game {

class CityPaths {
 public:
  static const std::filesystem::path& DataDir();
  static void SetDataDir(std::filesystem::path dir);
  static const std::filesystem::path& CacheDir();
  static void SetCacheDir(std::filesystem::path dir);
};

}  // namespace game
