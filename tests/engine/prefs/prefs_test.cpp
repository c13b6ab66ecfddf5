#include "engine/prefs/prefs.h"

#include "engine/core/application.h"
#include "engine/prefs/pref_store.h"
#include "tests/engine/prefs/prefs_fixture.h"

namespace eng::test {
namespace {

using PrefsTest = PrefsDirTest;

TEST_F(PrefsTest, CallsReachTheInstalledStoreAndApplicationPauseAndQuitSaveIt) {
  auto store = Open();
  Prefs::Install(store.get());
  Prefs::SetInt("Cash", 5);
  Prefs::SetFloat("ResScale", 0.75f);
  Prefs::SetString("last_Session_Day", "N/A");
  EXPECT_EQ(store->GetInt("Cash"), 5);
  EXPECT_EQ(Prefs::GetFloat("ResScale"), 0.75f);
  EXPECT_TRUE(Prefs::HasKey("last_Session_Day"));

  Application::pauseChanged.Raise(false);
  EXPECT_TRUE(store->HasUnsavedChanges()) << "resuming is not a reason to save";
  Application::pauseChanged.Raise(true);
  EXPECT_FALSE(store->HasUnsavedChanges());

  Prefs::DeleteKey("ResScale");
  Prefs::SetInt("MissionIndex", 4);
  Application::quitting.Raise();
  EXPECT_FALSE(store->HasUnsavedChanges());
  Prefs::Install(nullptr);
  store.reset();
  EXPECT_EQ(Rows(),
            (std::map<std::string, std::string>{
                {"Cash", "int:5"}, {"MissionIndex", "int:4"}, {"last_Session_Day", "string:N/A"}}));
}

TEST(PrefsFallback, WithoutAStoreCallsUseMemoryAndADestroyedStoreUninstallsItself) {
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

}  // namespace
}  // namespace eng::test
