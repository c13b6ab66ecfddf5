// The ad controller over the shipped ad service and the local mediation service: interstitial
// pacing, the not-ready paths, rewarded videos, the banner and the revenue analytics.
#include "game/liveops/iaa_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/login_day_count.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/tracker_controller.h"
#include "platform/services/toast.h"
#include "sdk/ads/quarlo_ad_nefta.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/events/event_bus.h"
#include "tests/game/liveops/liveops_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

using eng::Prefs;
using quarlo::EAdFormat;

class IAAControllerTest : public LiveOpsFixture {
 protected:
  void SetUp() override {
    LiveOpsFixture::SetUp();
    // The shipped ad configuration alone (the rest of the data set needs types this test does
    // not link).
    std::ifstream shipped(std::string(SF_TEST_DATA_DIR) + "/assets/liveops/ad_config_nefta.json");
    std::stringstream config;
    config << shipped.rdbuf();
    ASSERT_FALSE(config.str().empty());
    data_.Write("assets/liveops/ad_config_nefta.json", config.str());
    eng::Assets::SetDataDir(world(), data_.path());
    SetFrameDelta(0.05f);
  }

  // The game's set-up: the ad service and the controller on one object, the controller's shield
  // a child of it, remote configuration beside them.
  IAAController& Build() {
    eng::GameObject& liveOps = CreateObject("LiveOps");
    liveOps.AddComponent<Analytics::TrackerController>();
    remote = &liveOps.AddComponent<RemoteConfigControl>();
    liveOps.AddComponent<quarlo::advertisement::max::QuarloAd_Nefta>();
    shield = &CreateObject("LoadingAdsShield", &liveOps);
    shield->SetActive(false);
    IAAController& ads = liveOps.AddComponent<IAAController>();
    ads.loadingAdsShield = shield;
    return ads;
  }

  // Steps until both full-screen formats hold an ad.
  void UntilFilled() {
    ASSERT_TRUE(RunUntil(
        [this] {
          quarlo::IAdService* ads = quarlo::IAdService::Global(world());
          return ads && ads->IsInterstitialReady() && ads->IsRewardedVideoReady();
        },
        400));
  }

  void StepUntilUnscaled(float at) {
    while (eng::Time::unscaledTime(world()) + 1e-4f < at) Step();
  }

  std::vector<nlohmann::json> Events(std::string_view name) {
    std::vector<nlohmann::json> out;
    for (nlohmann::json& call : Calls("analytics", "log_event")) {
      if (call["name"] == name) out.push_back(call);
    }
    return out;
  }

  std::vector<nlohmann::json> Shows(std::string_view format) {
    std::vector<nlohmann::json> out;
    for (nlohmann::json& call : Calls("mediation", "show")) {
      if (call["format"] == format) out.push_back(call);
    }
    return out;
  }

  RemoteConfigControl* remote = nullptr;
  eng::GameObject* shield = nullptr;
  eng::test::TempDataDir data_;
};

// With an interval of 20 s: the first request raises the shield and shows at 0.5 s; requests in
// the half second, inside the interval and just before it ends get their continuation at once;
// one just after it ends shows again. The interval counts from the show, not from the close.
TEST_F(IAAControllerTest, InterstitialsArePacedByTheIntervalFromTheShow) {
  IAAController& ads = Build();
  UntilFilled();
  remote->ads_interval = 20;
  const float t0 = eng::Time::unscaledTime(world());

  struct Request {
    float at;
    bool continuesAtOnce;
    int showsAfter;  // interstitial shows asked of mediation once the request's half second is up
  };
  const Request requests[] = {
      {0.0f, false, 1}, {0.3f, true, 1}, {15.0f, true, 1}, {20.4f, true, 1}, {20.6f, false, 2}};
  for (const Request& r : requests) {
    SCOPED_TRACE("request at " + std::to_string(r.at));
    StepUntilUnscaled(t0 + r.at);
    bool done = false;
    ads.ShowInterstitialAds([&done] { done = true; }, "FA_CompleteMission");
    EXPECT_EQ(done, r.continuesAtOnce);
    if (!r.continuesAtOnce) {
      EXPECT_TRUE(shield->activeSelf());
      StepUntilUnscaled(t0 + r.at + 0.45f);
      EXPECT_EQ(static_cast<int>(Shows("interstitial").size()), r.showsAfter - 1);
      StepUntilUnscaled(t0 + r.at + 0.55f);
      // The ad is up: the caller waits for its close behind the shield.
      EXPECT_FALSE(done);
      EXPECT_TRUE(shield->activeSelf());
      ASSERT_TRUE(RunUntil([&done] { return done; }, 200));
      EXPECT_FALSE(shield->activeSelf());
    }
    EXPECT_EQ(static_cast<int>(Shows("interstitial").size()), r.showsAfter);
  }
}

TEST_F(IAAControllerTest, TheIntervalIsTheRemoteValueAndCanBeSkipped) {
  IAAController& ads = Build();
  UntilFilled();
  remote->ads_interval = 8;
  int done = 0;
  ads.ShowInterstitialAds([&done] { ++done; }, "FA_StartMission");
  ASSERT_TRUE(RunUntil([&done] { return done == 1; }, 200));
  // Ignoring the interval shows at once, and the interval then counts from that show.
  UntilFilled();
  ads.ShowInterstitialAds([&done] { ++done; }, "FA_StartMission", true);
  EXPECT_EQ(done, 1);
  ASSERT_TRUE(RunUntil([&done] { return done == 2; }, 200));
  EXPECT_EQ(Shows("interstitial").size(), 2u);
  const float shownAt = eng::Time::unscaledTime(world());
  ASSERT_TRUE(RunUntil([&ads] { return ads.doneAdsInterval; }, 400));
  EXPECT_NEAR(eng::Time::unscaledTime(world()) - shownAt, 8.0f - 5.1f, 0.2f);
}

// No interstitial ready: the caller resumes before the report goes out, and no interval starts.
TEST_F(IAAControllerTest, ANotReadyInterstitialContinuesFirstAndStartsNoInterval) {
  UseScenario({{"mediation", {{"load", {{"result", 204}}}}}});
  IAAController& ads = Build();
  StepSeconds(6);  // the not-ready report is only sent 5 s of game time after launch
  std::size_t reportsAtContinuation = 99;
  ads.ShowInterstitialAds([&] { reportsAtContinuation = Events("ad_track").size(); }, "FA_Die");
  EXPECT_EQ(reportsAtContinuation, 0u);
  const std::vector<nlohmann::json> reports = Events("ad_track");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0]["params"][0][1], "opportunity");
  EXPECT_EQ(reports[0]["params"][1][1], "interstitial");
  EXPECT_TRUE(ads.doneAdsInterval);
  EXPECT_FALSE(shield->activeSelf());
  EXPECT_FALSE(ads.IsAdsShowing);
  Step(20);
  EXPECT_TRUE(Shows("interstitial").empty());
}

// No rewarded video ready: the toast, the not-ready report, and no reward; the caller hears
// that the request ended.
TEST_F(IAAControllerTest, ANotReadyRewardedVideoShowsTheToastAndGrantsNothing) {
  UseScenario({{"mediation", {{"load", {{"result", 204}}}}}});
  IAAController& ads = Build();
  StepSeconds(6);
  bool earned = false;
  bool ended = false;
  ads.ShowRewardAds([&earned] { earned = true; }, "RW_REVIVE", [&ended] { ended = true; });
  EXPECT_TRUE(ended);
  const std::vector<nlohmann::json> toasts = Calls("toast", "show");
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0]["text"], "Failed to load Reward Ad!");
  EXPECT_EQ(toasts[0]["duration"], 0);
  EXPECT_NE(hub().toast().Current(hub().now()), nullptr);
  EXPECT_EQ(Events("ad_track").size(), 1u);
  Step(100);
  EXPECT_FALSE(earned);
  EXPECT_EQ(hub().toast().Current(hub().now()), nullptr);  // a short toast is gone in 2 s
}

struct RewardCase {
  const char* name;
  nlohmann::json show;
  bool earned;
};

class RewardTest : public IAAControllerTest, public ::testing::WithParamInterface<RewardCase> {};

// A rewarded video rewards only when watched to the end; closed early, refused at display or
// with its reward after its close, the caller is told it ended without one. Each request ends
// exactly once.
TEST_P(RewardTest, ARewardedVideoEndsOnceEarnedOrNot) {
  UseScenario({{"mediation", {{"show", GetParam().show}}}});
  IAAController& ads = Build();
  UntilFilled();
  int earned = 0;
  int ended = 0;
  ads.ShowRewardAds([&earned] { ++earned; }, "RW_GACHA_FREE", [&ended] { ++ended; });
  EXPECT_TRUE(ads.IsAdsShowing);
  Step(200);
  EXPECT_EQ(earned, GetParam().earned ? 1 : 0);
  EXPECT_EQ(ended, GetParam().earned ? 0 : 1);
  EXPECT_EQ(ads.IsViewRewardAds, GetParam().show.value("display", 0) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, RewardTest,
    ::testing::Values(
        RewardCase{"watched", {{"length", 2}}, true},
        RewardCase{"closed_early", {{"length", 5}, {"closed_after", 1}}, false},
        RewardCase{"display_failed", {{"display", -23}}, false},
        RewardCase{"reward_after_close", {{"length", 2}, {"reward", "after_hidden"}}, false}),
    [](const ::testing::TestParamInfo<RewardCase>& info) { return info.param.name; });

TEST_F(IAAControllerTest, TheBannerIsAskedForOnlyWhileItIsNotShowing) {
  IAAController& ads = Build();
  Step();            // the controller starts the ad service
  ads.ShowBanner();  // before mediation is ready: remembered by the service
  EXPECT_TRUE(log().Contains("Show banner : False"));
  ASSERT_TRUE(RunUntil([this] { return hub().mediation().bannerOnScreen(); }, 200));
  Step(5);  // the paid impression makes the service report it showing
  const std::size_t asked = Calls("mediation", "show_banner").size();
  ads.ShowBanner();
  EXPECT_TRUE(log().Contains("Show banner : True"));
  EXPECT_EQ(Calls("mediation", "show_banner").size(), asked);
  ads.HideBanner();
  EXPECT_FALSE(hub().mediation().bannerVisible());
  ads.ShowBanner();
  EXPECT_TRUE(hub().mediation().bannerVisible());
  // A later copy (the loading scene loaded again) removes itself.
  CreateObject("Ads2").AddComponent<IAAController>();
  Step();
  EXPECT_EQ(IAAController::Instance(world()), &ads);
  EXPECT_EQ(quarlo::IFirebaseTracking::Global(world()), &ads);
}

// --- revenue ---

struct Paid {
  double revenue;
  // The events expected from this report, in order: name and its "value" parameter.
  std::vector<std::pair<std::string, double>> events;
};

struct RevenueCase {
  const char* name;
  std::vector<Paid> paid;
  float totalRevenue;
  float thresholdCache;
  TrackingLTV7D record;  // as stored after the last report
};

class RevenueTest : public IAAControllerTest, public ::testing::WithParamInterface<RevenueCase> {};

// Sums are single precision and "value" is the float widened, so the expected values below are
// the floats' exact doubles.
TEST_P(RevenueTest, PaidImpressionsFeedTheThresholdAndBothLadders) {
  const RevenueCase& c = GetParam();
  Build();
  Step();
  for (const Paid& p : c.paid) {
    SCOPED_TRACE(p.revenue);
    const std::size_t from = Calls("analytics", "log_event").size();
    quarlo::EventBus<quarlo::AdPaidEvent>::Raise(world(), {EAdFormat::Interstitial, p.revenue});
    std::vector<nlohmann::json> sent = Calls("analytics", "log_event");
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(from));
    ASSERT_EQ(sent.size(), p.events.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i]["name"], p.events[i].first);
      const nlohmann::json& params = sent[i]["params"];
      EXPECT_EQ(params.back()[0], "value");
      EXPECT_EQ(params.back()[1].get<double>(), p.events[i].second);
      if (p.events[i].first == "ad_revenue_with_threshold") {
        EXPECT_EQ(params[0], nlohmann::json::array({"currency", "usd"}));
      }
    }
  }
  EXPECT_EQ(Prefs::GetFloat(world(), "Total_Revenue", -1), c.totalRevenue);
  EXPECT_EQ(Prefs::GetFloat(world(), "TaichiTroasCache", -1), c.thresholdCache);
  const std::optional<TrackingLTV7D> stored =
      TrackingLTV7D::FromJson(Prefs::GetString(world(), "ltv7d"), 10);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->ltv7d, c.record.ltv7d);
  EXPECT_EQ(stored->incremental_value, c.record.incremental_value);
  EXPECT_EQ(stored->incremental_value2, c.record.incremental_value2);
  EXPECT_EQ(stored->revenue_bin, c.record.revenue_bin);
}

constexpr double F(float value) { return static_cast<double>(value); }

INSTANTIATE_TEST_SUITE_P(
    Ladders, RevenueTest,
    ::testing::Values(
        RevenueCase{"threshold",
                    {{0.005, {}}, {0.006, {{"ad_revenue_with_threshold", 0.010999999940395355}}}},
                    0.011f,
                    0,
                    {0.011f, 0.011f, 0.011f, 2}},
        RevenueCase{
            "ladder_one_then_ladder_two",
            {{0.04, {{"ad_revenue_with_threshold", F(0.04f)}, {"ad_incremental", F(0.02f)}}},
             {0.04,
              {{"ad_revenue_with_threshold", F(0.04f)},
               {"ad_incremental_3", 0.07000000029802322}}}},
            0.08f,
            0,
            {0.08f, 0.04f, 0, 5}},
        // The top bin of ladder 2 fires plain "ad_incremental" with its own step.
        RevenueCase{"top_of_ladder_two",
                    {{0.7, {{"ad_revenue_with_threshold", F(0.7f)}, {"ad_incremental", F(0.65f)}}}},
                    0.7f,
                    0,
                    {0.7f, 0.7f, 0, 9}},
        // A record that passes the last bound of ladder 1 stays in the last bin, and fires
        // there every 1.52 of further revenue.
        RevenueCase{"past_the_last_bin",
                    {{0.4, {{"ad_revenue_with_threshold", F(0.4f)}, {"ad_incremental", F(0.27f)}}},
                     {0.6, {{"ad_revenue_with_threshold", F(0.6f)}, {"ad_incremental", F(0.65f)}}},
                     {1.0,
                      {{"ad_revenue_with_threshold", F(1.0f)},
                       {"ad_incremental", F(1.52f)},
                       {"ad_incremental", F(0.65f)}}}},
                    0.4f + 0.6f + 1.0f,
                    0,
                    {0.4f + 0.6f + 1.0f, 0, 0, 9}},
        // A revenue that is not a number is not counted: it would poison every sum for good.
        RevenueCase{"not_a_number",
                    {{0.004, {}}, {std::numeric_limits<double>::quiet_NaN(), {}}},
                    0.004f,
                    0.004f,
                    {0.004f, 0.004f, 0.004f, 1}}),
    [](const ::testing::TestParamInfo<RevenueCase>& info) { return info.param.name; });

TEST_F(IAAControllerTest, TheRecordCarriesOverARestartAndStopsAfterTheSeventhDay) {
  IAAController* ads = &Build();
  Settle();
  ads->OnAdRevenuePaidEvent({EAdFormat::Banner, 0.04});
  // A restart: a new world's controller over the same store.
  world().Destroy(ads->gameObject());
  Step();
  quarlo::ServiceLocator::ResetStatics(world());
  ads = &Build();
  Settle();
  ads->OnAdRevenuePaidEvent({EAdFormat::RewardedVideo, 0.04});
  EXPECT_EQ(Events("ad_incremental_3").size(), 1u);
  std::optional<TrackingLTV7D> record =
      TrackingLTV7D::FromJson(Prefs::GetString(world(), "ltv7d"), 10);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->ltv7d, 0.08f);
  const std::vector<nlohmann::json> monet = Calls("analytics", "set_user_property");
  ASSERT_FALSE(monet.empty());
  EXPECT_EQ(monet.back()["name"], "monet_ads");
  EXPECT_EQ(monet.back()["value"], "0.08");

  // Login day 7: the total and the threshold go on, the record stands still.
  Prefs::SetInt(world(), kLoginDayCountKey, 7);
  const std::string kept = Prefs::GetString(world(), "ltv7d");
  ads->OnAdRevenuePaidEvent({EAdFormat::Interstitial, 0.02});
  EXPECT_EQ(Prefs::GetString(world(), "ltv7d"), kept);
  EXPECT_EQ(Prefs::GetFloat(world(), "Total_Revenue", 0), 0.04f + 0.04f + 0.02f);
  EXPECT_EQ(Events("ad_revenue_with_threshold").size(), 3u);
}

// The user property carries the lifetime value as the float's shortest plain decimals.
TEST_F(IAAControllerTest, TheLifetimeValuePropertyIsPlainDecimals) {
  IAAController& ads = Build();
  Settle();
  const std::pair<double, const char*> rows[] = {
      {0.0004, "0.0004"}, {0.0004, "0.0008"}, {0.0004, "0.0011999999"}};
  for (const auto& [revenue, text] : rows) {
    ads.OnAdRevenuePaidEvent({EAdFormat::Banner, revenue});
    const std::vector<nlohmann::json> set = Calls("analytics", "set_user_property");
    ASSERT_FALSE(set.empty());
    EXPECT_EQ(set.back()["name"], "monet_ads");
    EXPECT_EQ(set.back()["value"], text);
  }
}

class UnreadableRecordTest : public IAAControllerTest,
                             public ::testing::WithParamInterface<const char*> {};

TEST_P(UnreadableRecordTest, WarnsOnceAndStartsAnew) {
  IAAController& ads = Build();
  Step();
  Prefs::SetString(world(), "ltv7d", GetParam());
  const std::size_t warnings = log().Count(eng::LogLevel::Warning);
  ads.OnAdRevenuePaidEvent({EAdFormat::Interstitial, 0.005});
  ads.OnAdRevenuePaidEvent({EAdFormat::Interstitial, 0.005});
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), warnings + 1);
  EXPECT_TRUE(log().Contains("\"ltv7d\" cannot be read and starts anew"));
  const std::optional<TrackingLTV7D> record =
      TrackingLTV7D::FromJson(Prefs::GetString(world(), "ltv7d"), 10);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->ltv7d, 0.005f + 0.005f);
  EXPECT_EQ(record->revenue_bin, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnreadableRecordTest,
    ::testing::Values(
        "not json", R"({"ltv7d":0.5})", "[1,2,3]",
        R"({"ltv7d":0.1,"incremental_value":0,"incremental_value2":0,"revenue_bin":10})",
        R"({"ltv7d":0.1,"incremental_value":0,"incremental_value2":0,"revenue_bin":-1})",
        R"({"ltv7d":"0.1","incremental_value":0,"incremental_value2":0,"revenue_bin":1})"));

}  // namespace
}  // namespace game::test
