#include "engine/prefs/prefs.h"

#include <memory>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/world.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

using PrefsTest = PrefsDirTest;

TEST_F(PrefsTest, CallsReachTheInstalledStoreAndApplicationPauseAndQuitSaveIt) {
  World world;
  auto store = Open();
  Prefs::Install(store.get());
  Prefs::SetInt("Cash", 5);
  Prefs::SetFloat("ResScale", 0.75f);
  Prefs::SetString("last_Session_Day", "N/A");
  EXPECT_EQ(store->GetInt("Cash"), 5);
  EXPECT_EQ(Prefs::GetFloat("ResScale"), 0.75f);
  EXPECT_TRUE(Prefs::HasKey("last_Session_Day"));

  Application::pauseChanged(world).Raise(false);
  EXPECT_TRUE(store->HasUnsavedChanges()) << "resuming is not a reason to save";
  Application::pauseChanged(world).Raise(true);
  EXPECT_FALSE(store->HasUnsavedChanges());

  Prefs::DeleteKey("ResScale");
  Prefs::SetInt("MissionIndex", 4);
  Application::quitting(world).Raise();
  EXPECT_FALSE(store->HasUnsavedChanges());
  Prefs::Install(nullptr);
  store.reset();
  EXPECT_EQ(Rows(),
            (std::map<std::string, std::string>{
                {"Cash", "int:5"}, {"MissionIndex", "int:4"}, {"last_Session_Day", "string:N/A"}}));
}

TEST(PrefsFallback, WithoutAStoreCallsUseMemoryAndADestroyedStoreUninstallsItself) {
  World world;
  PrefStore& fallback = Prefs::Store();
  EXPECT_FALSE(fallback.IsPersistent());
  {
    auto store = PrefStore::InMemory();
    Prefs::Install(store.get());
    EXPECT_EQ(&Prefs::Store(), store.get());
    Prefs::SetInt("fallback.test", 1);
    EXPECT_FALSE(fallback.HasKey("fallback.test"));
  }
  EXPECT_EQ(&Prefs::Store(), &fallback);
  Prefs::SetInt("fallback.test", 2);
  EXPECT_EQ(Prefs::GetInt("fallback.test"), 2);
  EXPECT_TRUE(Prefs::Save());
  Prefs::DeleteKey("fallback.test");
}

TEST(PrefsWorlds, EachWorldKeepsItsOwnStoreAndEitherMayGoFirst) {
  auto store = PrefStore::InMemory();
  auto first = std::make_unique<World>();
  Prefs::Install(store.get());
  Prefs::SetInt("Cash", 7);
  {
    World second;
    EXPECT_NE(&Prefs::Store(), store.get()) << "a second world starts with a store of its own";
    EXPECT_FALSE(Prefs::HasKey("Cash"));
    Prefs::SetInt("Cash", 1);
    first->MakeCurrent();
    EXPECT_EQ(Prefs::GetInt("Cash"), 7);
    EXPECT_EQ(store->GetInt("Cash"), 7);
  }

  // The world goes first: the store lives on, uninstalled, and goes later without a fault.
  first.reset();
  World third;
  EXPECT_NE(&Prefs::Store(), store.get());
  store->SetInt("Cash", 8);
  store.reset();

  // The store goes first: the world falls back to its own.
  auto later = PrefStore::InMemory();
  Prefs::Install(later.get());
  later.reset();
  Prefs::SetInt("Cash", 3);
  EXPECT_EQ(Prefs::GetInt("Cash"), 3);
}

// A journal listening to its own world's saves must not flush for another world's.
TEST(PrefsWorlds, ASaveIsAnnouncedInItsOwnWorldOnly) {
  World first;
  int firstSaves = 0;
  Prefs::Saved(first).Add([&firstSaves] { ++firstSaves; });
  World second;
  int secondSaves = 0;
  Prefs::Saved(second).Add([&secondSaves] { ++secondSaves; });
  Prefs::Save();
  EXPECT_EQ(firstSaves, 0);
  EXPECT_EQ(secondSaves, 1);
  first.MakeCurrent();
  Prefs::Save();
  Prefs::Save();
  EXPECT_EQ(firstSaves, 2);
  EXPECT_EQ(secondSaves, 1);
}

TEST(PrefsWorlds, WithoutAWorldInstallingAStoreFailsAndUninstallingDoesNothing) {
  ASSERT_EQ(World::CurrentOrNull(), nullptr);
  auto store = PrefStore::InMemory();
  EXPECT_THROW(Prefs::Install(store.get()), std::logic_error);
  EXPECT_NO_THROW(Prefs::Install(nullptr));
  EXPECT_THROW(Prefs::Store(), std::logic_error);
}

}  // namespace
}  // namespace eng::test
