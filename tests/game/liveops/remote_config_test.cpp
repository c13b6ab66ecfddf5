// Remote values: built-in, then cached, then fetched once the fetch has been activated.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/sdk_manager.h"
#include "sdk/core/console/i_remote_config.h"
#include "tests/game/liveops/liveops_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

class RemoteConfigTest : public LiveOpsFixture {
 protected:
  RemoteConfigControl& Control() {
    return CreateObject("Remote").AddComponent<RemoteConfigControl>();
  }
};

TEST_F(RemoteConfigTest, AFailedDependencyCheckKeepsEveryBuiltInValueOverTheCache) {
  Prefs::SetInt(world(), "autoInterInterval", 45);
  Prefs::SetInt(world(), "bin", 1);
  Prefs::SetFloat(world(), "taichi_threshold", 0.2f);
  UseScenario({{"dependency_status", "UnavailableOther"}});
  RemoteConfigControl& remote = Control();
  Settle();
  EXPECT_EQ(remote.dependencyStatus, platform::DependencyStatus::UnavailableOther);
  EXPECT_EQ(remote.autoInterInterval, 90);
  EXPECT_EQ(remote.bin, 2);
  EXPECT_FLOAT_EQ(remote.taichi_threshold, 0.01f);
  EXPECT_FALSE(remote.IsDataFetched());
  EXPECT_TRUE(Calls("remote_config", "fetch").empty());
  EXPECT_TRUE(log().Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
  EXPECT_EQ(remote.GetRemoteConfigData("bin", "7"), "7");
}

// The first run without network: the cached defaults replace the built-in values once the check
// is done, and the failed fetch leaves them there.
TEST_F(RemoteConfigTest, FirstOfflineRunUsesTheCachedDefaults) {
  UseScenario({{"remote_config", {{"fetch", "failure"}}}});
  RemoteConfigControl& remote = Control();
  Step();
  EXPECT_EQ(remote.autoInterInterval, 90);
  EXPECT_EQ(remote.time_load_startapp, 7);
  Settle();
  EXPECT_EQ(remote.autoInterInterval, 60);
  EXPECT_EQ(remote.time_load_startapp, 6);
  EXPECT_EQ(remote.time_CollectAds, 120);
  EXPECT_EQ(remote.ads_interval, 20);
  EXPECT_FALSE(remote.IsDataFetched());
  EXPECT_TRUE(log().Contains("Fetch encountered an error."));
  EXPECT_TRUE(log().Contains("Fetch failed for unknown reason"));
  EXPECT_FALSE(Prefs::HasKey(world(), "autoInterInterval"));  // nothing cached by a failed fetch
}

TEST_F(RemoteConfigTest, DefaultsGoToTheServiceInTheirOrderWithTheCachedValues) {
  Prefs::SetInt(world(), "ads_interval", 35);
  Control();
  Settle();
  const std::vector<nlohmann::json> handed = Calls("remote_config", "set_defaults");
  ASSERT_EQ(handed.size(), 1u);
  const std::vector<std::string> order = {"fullads_enable",
                                          "banner_enable",
                                          "startapp_enable",
                                          "level_no_ads",
                                          "first_startapp_enable",
                                          "time_load_startapp",
                                          "ads_interval",
                                          "taichi_threshold",
                                          "ios_verion_inreview",
                                          "time_showPopup",
                                          "time_RewardItem",
                                          "time_show_itemReward",
                                          "time_CollectAds",
                                          "time_tele_to_mission",
                                          "prize_rate",
                                          "bin",
                                          "autoInterInterval",
                                          "startMissionAdInterval",
                                          "show_rate_mission",
                                          "show_native_ads"};
  // The journal's text keeps the order the game gave.
  std::string line;
  for (const std::string& text : hub().journal().lines()) {
    if (text.find("\"set_defaults\"") != std::string::npos) line = text;
  }
  std::size_t at = 0;
  for (const std::string& key : order) {
    SCOPED_TRACE(key);
    const std::size_t next = line.find("\"" + key + "\":", at);
    ASSERT_NE(next, std::string::npos);
    at = next;
  }
  EXPECT_EQ(handed[0]["defaults"]["ads_interval"], 35);
  EXPECT_EQ(handed[0]["defaults"]["show_rate_mission"],
            RemoteConfigControl::kDefaultShowRateMission);
}

// Read at the fetch's completion, before its activation has finished, the fields would hold the
// previous values: they must hold this fetch's.
TEST_F(RemoteConfigTest, AFetchsValuesAppearOnceActivatedAndAreCached) {
  UseScenario({{"remote_config",
                {{"values",
                  {{"bin", 1.9},
                   {"taichi_threshold", 0.05},
                   {"ads_interval", "45"},
                   {"show_rate_mission", "0101"},
                   {"extra_key", "hello"}}}}}});
  Manager& manager = CreateObject("Manager").AddComponent<Manager>();
  RemoteConfigControl& remote = Control();
  int fetchesDone = 0;
  remote.OnFetchDone = [&] {
    ++fetchesDone;
    EXPECT_EQ(remote.bin, 1);  // the values are in when the fetch is reported done
  };
  EXPECT_EQ(remote.GetRemoteConfigData("extra_key", "before"), "before");
  Settle();
  ASSERT_TRUE(remote.IsDataFetched());
  EXPECT_EQ(fetchesDone, 1);
  EXPECT_EQ(remote.bin, 1);  // the whole part of 1.9
  EXPECT_FLOAT_EQ(remote.taichi_threshold, 0.05f);
  EXPECT_EQ(remote.ads_interval, 45);
  EXPECT_EQ(remote.show_rate_mission, "0101");
  EXPECT_EQ(remote.autoInterInterval, 60);  // the server has none: the default handed over
  EXPECT_EQ(Prefs::GetInt(world(), "bin", 0), 1);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(world(), "taichi_threshold", 0), 0.05f);
  EXPECT_EQ(Prefs::GetString(world(), "show_rate_mission", ""), "0101");
  EXPECT_EQ(Prefs::GetInt(world(), "time_RewardItem", 0), 60);
  EXPECT_EQ(remote.GetRemoteConfigData("extra_key", "before"), "hello");
  EXPECT_TRUE(manager.firebaseIsReady);
  EXPECT_TRUE(manager.loadRemoveConfigSuccess);
  EXPECT_TRUE(log().Contains("Fetch completed successfully!"));
  EXPECT_TRUE(log().Contains("Remote data loaded and ready (last fetch time "));
  ASSERT_EQ(Calls("remote_config", "fetch").size(), 1u);
  EXPECT_EQ(Calls("remote_config", "fetch")[0]["cache_expiration"], 0);
  EXPECT_EQ(Calls("remote_config", "activate").size(), 1u);
}

TEST_F(RemoteConfigTest, ThrottledPendingAndCancelledFetchesKeepTheCache) {
  struct Case {
    const char* fetch;
    const char* line;
  };
  const Case cases[] = {
      {"throttled", "Fetch throttled until 2026-12-27T10:00:00Z"},
      {"pending", "Latest Fetch call still pending."},
      {"canceled", "Fetch canceled."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fetch);
    eng::World run;  // a start of its own
    Prefs::DeleteAll(run);
    Prefs::SetInt(run, "bin", 0);
    platform::ServiceHub::Of(run).SetScenario(
        platform::ParseServiceScenario({{"remote_config",
                                         {{"fetch", c.fetch},
                                          {"throttled_until", "2026-12-27T10:00:00Z"},
                                          {"values", {{"bin", 1}}}}}},
                                       "test"));
    eng::LogCapture lines;
    RemoteConfigControl& remote =
        run.CreateGameObject("Remote").AddComponent<RemoteConfigControl>();
    int done = 0;
    remote.OnFetchDone = [&done] { ++done; };
    for (int i = 0; i < 120; ++i) run.Step(1.0f / 60);
    EXPECT_EQ(remote.bin, 0);
    EXPECT_FALSE(remote.IsDataFetched());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(lines.Contains(c.line));
  }
}

// A value out of its range keeps the one it would replace (the cached one, or the built-in one
// when the cache itself is out of range), with one warning; 0 mission starts between ads means
// none at mission starts.
TEST_F(RemoteConfigTest, OutOfRangeValuesKeepTheValueTheyWouldReplace) {
  Prefs::SetInt(world(), "ads_interval", 30);
  // A bad cache falls back to the built-in value
  Prefs::SetInt(world(), "time_tele_to_mission", -4);
  UseScenario({{"remote_config",
                {{"values",
                  {{"ads_interval", 0},
                   {"autoInterInterval", -15},
                   {"startMissionAdInterval", 0},
                   {"time_tele_to_mission", 90},
                   {"bin", 1e30}}}}}});
  RemoteConfigControl& remote = Control();
  Settle();
  ASSERT_TRUE(remote.IsDataFetched());
  EXPECT_EQ(remote.ads_interval, 30);
  EXPECT_EQ(remote.autoInterInterval, 60);
  EXPECT_EQ(remote.startMissionAdInterval, 0);
  EXPECT_EQ(remote.time_tele_to_mission, 90);
  EXPECT_EQ(remote.bin, std::numeric_limits<int>::max());  // held, not overflowed
  EXPECT_EQ(Prefs::GetInt(world(), "ads_interval", 0), 30);
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 3u);
  EXPECT_TRUE(log().Contains("\"ads_interval\" 0 is out of range; keeping 30"));
  EXPECT_TRUE(log().Contains("\"autoInterInterval\" -15 is out of range; keeping 60"));
  EXPECT_TRUE(log().Contains("\"time_tele_to_mission\" -4 is out of range; keeping 60"));
}

// Loading the loading scene again brings a second control: it removes itself, so there is one
// fetch per run and the values stay.
TEST_F(RemoteConfigTest, ASecondControlDoesNotFetchAgain) {
  UseScenario({{"remote_config", {{"values", {{"bin", 1}}}}}});
  RemoteConfigControl& first = Control();
  Settle();
  Control();
  Settle();
  EXPECT_EQ(RemoteConfigControl::instance(world()), &first);
  EXPECT_EQ(RemoteBin(world()), 1);
  EXPECT_EQ(Calls("remote_config", "fetch").size(), 1u);
  EXPECT_EQ(Calls("remote_config", "check_dependencies").size(), 1u);
  ASSERT_TRUE(quarlo::IRemoteConfig::Exist(world()));
  EXPECT_TRUE(quarlo::IRemoteConfig::Global(world())->IsDataFetched());
}

}  // namespace
}  // namespace game::test
