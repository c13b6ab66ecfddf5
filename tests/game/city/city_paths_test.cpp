#include "game/city/city_paths.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/world.h"

namespace game {
namespace {

TEST(CityPathsTest, EachWorldKeepsTheDirectoriesItWasGiven) {
  const std::filesystem::path defaultData = CityPaths::DataDir();
  const std::filesystem::path defaultCache = CityPaths::CacheDir();
  EXPECT_THROW(CityPaths::SetDataDir("/nowhere"), std::logic_error) << "no world to keep it";

  eng::World first;
  CityPaths::SetDataDir("/first/data");
  CityPaths::SetCacheDir("/first/cache");
  {
    eng::World second;
    EXPECT_EQ(CityPaths::DataDir(), defaultData);
    EXPECT_EQ(CityPaths::CacheDir(), defaultCache);
    CityPaths::SetDataDir("/second/data");
    first.MakeCurrent();
    EXPECT_EQ(CityPaths::DataDir(), "/first/data");
    EXPECT_EQ(CityPaths::CacheDir(), "/first/cache");
    second.MakeCurrent();
    EXPECT_EQ(CityPaths::DataDir(), "/second/data");
  }
  first.MakeCurrent();
  EXPECT_EQ(CityPaths::DataDir(), "/first/data");
}

}  // namespace
}  // namespace game
