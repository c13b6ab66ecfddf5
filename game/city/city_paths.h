#pragma once
// Where the city builder reads the city and keeps the navigation mesh it bakes from it. The
// program sets both for its world from its command line (--data-dir, --save-dir); until then, and
// outside any world, they are the project's data directory and a cache folder in the build
// directory.
#include <filesystem>

namespace eng {
class World;
}

namespace game {

class CityPaths {
 public:
  static const std::filesystem::path& DataDir(const eng::World& world);
  static void SetDataDir(eng::World& world, std::filesystem::path dir);
  static const std::filesystem::path& CacheDir(const eng::World& world);
  static void SetCacheDir(eng::World& world, std::filesystem::path dir);
};

}  // namespace game
