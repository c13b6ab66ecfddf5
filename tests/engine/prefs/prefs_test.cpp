/*
 * Drives the static Prefs calls, which take a World and act on the store installed in it, or on
 * that world's own in-memory store when none is installed. Install() gets a raw pointer and the
 * test keeps ownership, so much here is about lifetimes: store and world may be destroyed in
 * either order. Saving is tried directly and through the world's pause and quit events, and worlds
 * must share neither values nor save announcements.
 */
#include "engine/prefs/prefs.h"

#include <memory>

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
  Prefs::Install(world, store.get());
  Prefs::SetInt(world, "Cash", 5);
  Prefs::SetFloat(world, "ResScale", 0.75f);
  Prefs::SetString(world, "last_Session_Day", "N/A");
  EXPECT_EQ(store->GetInt("Cash"), 5);
  EXPECT_EQ(Prefs::GetFloat(world, "ResScale"), 0.75f);
  EXPECT_TRUE(Prefs::HasKey(world, "last_Session_Day"));

  // The argument is the new paused state: false means resuming.
  Application::pauseChanged(world).Raise(false);
  EXPECT_TRUE(store->HasUnsavedChanges()) << "resuming is not a reason to save";
  Application::pauseChanged(world).Raise(true);
  EXPECT_FALSE(store->HasUnsavedChanges());

  // Fresh changes give quitting something to save. ResScale was already written by the pause, so
  // its absence from the rows below shows that the deletion reached the file.
  Prefs::DeleteKey(world, "ResScale");
  Prefs::SetInt(world, "MissionIndex", 4);
  Application::quitting(world).Raise();
  EXPECT_FALSE(store->HasUnsavedChanges());
  Prefs::Install(world, nullptr);
  store.reset();
  EXPECT_EQ(Rows(),
            (std::map<std::string, std::string>{
                {"Cash", "int:5"}, {"MissionIndex", "int:4"}, {"last_Session_Day", "string:N/A"}}));
}

TEST(PrefsFallback, WithoutAStoreCallsUseMemoryAndADestroyedStoreUninstallsItself) {
  World world;
  // Kept as a reference to check by address, after another store has come and gone, that the world
  // returns to this same object.
  PrefStore& fallback = Prefs::Store(world);
  EXPECT_FALSE(fallback.IsPersistent());
  {
    auto store = PrefStore::InMemory();
    Prefs::Install(world, store.get());
    EXPECT_EQ(&Prefs::Store(world), store.get());
    Prefs::SetInt(world, "fallback.test", 1);
    // The write went to the installed store alone; nothing is mirrored into the fallback.
    EXPECT_FALSE(fallback.HasKey("fallback.test"));
  }
  EXPECT_EQ(&Prefs::Store(world), &fallback);
  Prefs::SetInt(world, "fallback.test", 2);
  EXPECT_EQ(Prefs::GetInt(world, "fallback.test"), 2);
  EXPECT_TRUE(Prefs::Save(world));
  Prefs::DeleteKey(world, "fallback.test");
}

TEST(PrefsWorlds, EachWorldKeepsItsOwnStoreAndEitherMayGoFirst) {
  auto store = PrefStore::InMemory();
  auto first = std::make_unique<World>();
  Prefs::Install(*first, store.get());
  Prefs::SetInt(*first, "Cash", 7);
  {
    World second;
    EXPECT_NE(&Prefs::Store(second), store.get())
        << "a second world starts with a store of its own";
    EXPECT_FALSE(Prefs::HasKey(second, "Cash"));
    Prefs::SetInt(second, "Cash", 1);
    EXPECT_EQ(Prefs::GetInt(*first, "Cash"), 7);
    EXPECT_EQ(store->GetInt("Cash"), 7);
  }

  // The world goes first: the store lives on, uninstalled, and goes later without a fault.
  first.reset();
  // Made after the first world is gone, to show that the store's old installation does not carry
  // over to a new world.
  World third;
  EXPECT_NE(&Prefs::Store(third), store.get());
  // The store must stay usable without its world, and its destruction must not reach back into the
  // dead one.
  store->SetInt("Cash", 8);
  store.reset();

  // The store goes first: the world falls back to its own.
  auto later = PrefStore::InMemory();
  Prefs::Install(third, later.get());
  later.reset();
  // A world still pointing at the destroyed store would use freed memory here.
  Prefs::SetInt(third, "Cash", 3);
  EXPECT_EQ(Prefs::GetInt(third, "Cash"), 3);
}

// A journal listening to its own world's saves must not flush for another world's.
TEST(PrefsWorlds, ASaveIsAnnouncedInItsOwnWorldOnly) {
  World first;
  int firstSaves = 0;
  Prefs::Saved(first).Add([&firstSaves] { ++firstSaves; });
  World second;
  int secondSaves = 0;
  Prefs::Saved(second).Add([&secondSaves] { ++secondSaves; });
  // Nothing was set in either world, so the announcement follows the call to Save() and does not
  // depend on there being changes.
  Prefs::Save(second);
  EXPECT_EQ(firstSaves, 0);
  EXPECT_EQ(secondSaves, 1);
  Prefs::Save(first);
  Prefs::Save(first);
  EXPECT_EQ(firstSaves, 2);
  EXPECT_EQ(secondSaves, 1);
}

}  // namespace
}  // namespace eng::test
