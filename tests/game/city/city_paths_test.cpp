/*
 * Checks that the data and cache directories belong to one world and are not shared by the
 * process. The first world's are changed before a second is made, which must still start from the
 * defaults.
 */
#include "game/city/city_paths.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace game {
namespace {

TEST(CityPathsTest, EachWorldKeepsTheDirectoriesItWasGiven) {
  eng::World first;
  const std::filesystem::path defaultData = CityPaths::DataDir(first);
  const std::filesystem::path defaultCache = CityPaths::CacheDir(first);
  EXPECT_FALSE(defaultData.empty());
  EXPECT_FALSE(defaultCache.empty());
  CityPaths::SetDataDir(first, "/first/data");
  CityPaths::SetCacheDir(first, "/first/cache");
  {
    eng::World second;
    EXPECT_EQ(CityPaths::DataDir(second), defaultData);
    EXPECT_EQ(CityPaths::CacheDir(second), defaultCache);
    CityPaths::SetDataDir(second, "/second/data");
    EXPECT_EQ(CityPaths::DataDir(first), "/first/data");
    EXPECT_EQ(CityPaths::CacheDir(first), "/first/cache");
    EXPECT_EQ(CityPaths::DataDir(second), "/second/data");
    // Setting the data directory leaves the cache directory alone.
    EXPECT_EQ(CityPaths::CacheDir(second), defaultCache);
  }
  // The second world is gone by now, and its end must not disturb the first one's setting.
  EXPECT_EQ(CityPaths::DataDir(first), "/first/data");
}

}  // namespace
}  // namespace game
