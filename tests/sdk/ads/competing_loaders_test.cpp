// The competing loaders of the full-screen formats on the local mediation and insight
// services: which unit loads how and when, the back-off, which ad a show takes, and the close
// and reward of each show.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "sdk/ads/interstitial_nefta.h"
#include "sdk/ads/reward_video_nefta.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace quarlo::advertisement::max::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The default unit comes first and the dynamic one second. The loaders letter them the other way
// round: RequestA belongs to the dynamic unit and RequestB to the default one.
const AdUnitNefta kInterstitialUnits{"inter-default", "inter-dynamic"};
const AdUnitNefta kRewardedUnits{"reward-default", "reward-dynamic"};

class LoaderTest : public AdsFixture {
 protected:
  InterstitialNefta& Interstitial() {
    // The mediation must be initialised before the loader exists, and this already uses the
    // services, so a test has to call UseScenario before it calls this helper.
    InitialiseMediation();
    auto& loader = CreateObject("Interstitial").AddComponent<InterstitialNefta>();
    loader.Init(kInterstitialUnits);
    return loader;
  }
  RewardVideoNefta& Rewarded() {
    InitialiseMediation();
    auto& loader = CreateObject("Rewarded Video").AddComponent<RewardVideoNefta>();
    loader.Init(kRewardedUnits);
    return loader;
  }
  // Each load the mediation service was asked for: unit, then the floor asked for.
  std::vector<std::string> Loads() {
    std::vector<std::string> out;
    for (const auto& j : Calls("mediation", "load")) {
      // A load without a floor has an empty floor text and leaves a trailing space, as in
      // "inter-default "; expectations have to keep that space.
      out.push_back(j["ad_unit_id"].get<std::string>() + " " + j["floor"].get<std::string>());
    }
    return out;
  }
  std::vector<double> LoadTimes(const std::string& unit) {
    std::vector<double> out;
    for (const auto& j : Calls("mediation", "load")) {
      if (j["ad_unit_id"] == unit) out.push_back(j["t"].get<double>());
    }
    return out;
  }
};

TEST_F(LoaderTest, OnTheFirstStartOnlyTheDynamicUnitLoadsUntilItsFirstAnswer) {
  UseScenario({{"insights", {{"answer", {{"floor", 0.0015}, {"latency", 0.2}}}}},
               {"mediation", {{"load", {{"latency", 1.0}, {"revenue", 0.002}}}}}});
  InterstitialNefta& loader = Interstitial();
  // No frame has been stepped yet, so the loader has asked for its first insight by the time Init
  // returns. There is no earlier insight to send along, hence the null "previous".
  const auto asked = Calls("insights", "get_insights");
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0]["insights"], 4);
  EXPECT_EQ(asked[0]["timeout"], 5.0);
  EXPECT_TRUE(asked[0]["previous"].is_null());
  // The insight arrives after 0.2 s and the dynamic load takes another 1.0 s, so at 1.0 s that
  // load is still unanswered and the default unit has to be idle.
  StepSeconds(1.0f);
  EXPECT_THAT(Loads(), ElementsAre("inter-dynamic 0.0015")) << "the default unit waits";
  EXPECT_EQ(loader.RequestB().state, InterstitialNefta::State::Idle);
  StepSeconds(2.0f);
  EXPECT_THAT(Loads(), ElementsAre("inter-dynamic 0.0015", "inter-default 0.0015"))
      << "after the first answer the default unit loads optimized too";
  EXPECT_EQ(loader.RequestA().state, InterstitialNefta::State::Ready);
  // A load with a floor turns the service's own retries off for its unit; a load without one sets
  // the same parameter to "false".
  EXPECT_EQ(mediation().AdExtraParameter("inter-dynamic", "disable_auto_retries"), "true");
  const std::vector<std::string> lines = StatusLines();
  // An assertion rather than an expectation, because the lines below index into the list.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Interstitial: Load with Insights: AdInsight[type: 2, floorPrice: 0.0015]");
  EXPECT_EQ(lines[1], "Interstitial: Loading inter-dynamic as Optimized with floor: 0.0015");
  EXPECT_EQ(lines[2], "Interstitial: Loaded inter-dynamic at: 0.002");
}

TEST_F(LoaderTest, StatusLinesReachTheLogOnlyAtTheNextFrame) {
  UseScenario({{"insights", {{"answer", {{"none", true}}}}}});
  Interstitial();
  StepSeconds(0.5f);
  // Clearing removes the line of the first empty insight, so the match at the end can only come
  // from the retry.
  log().Clear();
  Step();
  EXPECT_THAT(StatusLines(), IsEmpty());
  StepSeconds(2.0f);  // the retry of the empty insight asks again and gets none again
  EXPECT_THAT(StatusLines(), Contains("Interstitial: Load with Insights: "));
}

TEST_F(LoaderTest, AFailingDynamicLoadLetsTheDefaultUnitLoadWithoutAFloorWhileItWaits) {
  UseScenario({{"insights", {{"answer", {{"floor", 0.001}, {"latency", 0.2}}}}},
               {"mediation",
                {{"load", {{"latency", 1.0}}},
                 {"loads", {{{"unit", "inter-dynamic"}, {"result", 204}}}}}}});
  InterstitialNefta& loader = Interstitial();
  // The insight takes 0.2 s and the failing load 1.0 s, so the failure has arrived by 1.3 s and
  // the default unit has started without waiting for the dynamic one's back-off.
  StepSeconds(1.3f);
  EXPECT_THAT(Loads(), ElementsAre("inter-dynamic 0.001", "inter-default "));
  EXPECT_EQ(loader.RequestB().state, InterstitialNefta::State::Loading);
  EXPECT_EQ(mediation().AdExtraParameter("inter-default", "disable_auto_retries"), "false");
  EXPECT_EQ(loader.RequestA().state, InterstitialNefta::State::LoadingWithInsights)
      << "it keeps its state through the wait";
  EXPECT_EQ(loader.RequestA().ConsecutiveAdFails, 1);
  // This brings the clock to 3.1 s. The failure came no earlier than 1.2 s, so its 2 s wait cannot
  // be over before 3.2 s; the next 0.4 s carry the clock past it.
  StepSeconds(1.8f);
  EXPECT_EQ(Calls("insights", "get_insights").size(), 1u) << "2 s have not passed";
  StepSeconds(0.4f);
  const auto asked = Calls("insights", "get_insights");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1]["previous"]["floor_price"], 0.001) << "the previous insight goes along";
  EXPECT_THAT(StatusLines(), Contains("Interstitial: Load Failed inter-dynamic: Code: 204, "
                                      "Message: No fill"));
  EXPECT_THAT(StatusLines(), Contains("Interstitial: Loading inter-default as Default"));
}

TEST(LoaderRetry, WaitsDoubleUpToSixtyFourSeconds) {
  const float expected[] = {0, 2, 4, 8, 16, 32, 64, 64, 64};
  // The wait is 2 to the power of the failures in a row, from 2 s after one to 64 s after six, and
  // stays there; without a failure it is 0.
  for (int fails = 0; fails < 9; ++fails) EXPECT_EQ(loader::RetryWait(fails), expected[fails]);
  EXPECT_EQ(loader::RetryWait(-3), 0) << "a count read back wrong never indexes outside";
}

TEST_F(LoaderTest, TheBackOffGrowsWithEveryFailureInARowAndASuccessResetsIt) {
  nlohmann::json loads = nlohmann::json::array();
  // Each load of the unit takes the next entry scripted for it: seven failures, one fill, then one
  // more failure. The tenth load finds no entry left and falls back to the plain "load" settings.
  for (int i = 0; i < 7; ++i) loads.push_back({{"unit", "inter-dynamic"}, {"result", -1001}});
  loads.push_back({{"unit", "inter-dynamic"}, {"result", "fill"}});
  loads.push_back({{"unit", "inter-dynamic"}, {"result", -5001}});
  UseScenario(
      {{"insights", {{"answer", {{"floor", 0.001}, {"latency", 0}}}}},
       {"mediation", {{"load", {{"latency", 0}}}, {"loads", loads}, {"show", {{"length", 0.5}}}}}});
  InterstitialNefta& loader = Interstitial();
  // The seven waits add up to 190 s and the extra frames to about 1 s, so the eighth load, the one
  // that fills, is over well before 200 s.
  StepSeconds(200);
  ASSERT_EQ(loader.RequestA().state, InterstitialNefta::State::Ready);
  // The shown ad takes the dynamic unit back to idle; its next load fails and waits 2 s again.
  auto callback = std::make_shared<InterstitialCallbackData>();
  // The dynamic unit has to be the one shown here: otherwise it would stay ready and its ninth and
  // tenth loads would not happen.
  loader.Show(callback);
  StepSeconds(6);
  const std::vector<double> t = LoadTimes("inter-dynamic");
  ASSERT_EQ(t.size(), 10u);
  // Each round also takes the three frames in which the failure, the insight and the load
  // answer arrive.
  const double rounds = 3 * 0.05;
  const double waits[] = {2, 4, 8, 16, 32, 64, 64};
  // Eight loads give seven gaps. The first is 2 + 0.15 = 2.15 s, and the last two are both 64.15 s
  // because the wait no longer grows.
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_NEAR(t[i + 1] - t[i], waits[i] + rounds, 0.01) << "after failure " << i + 1;
  }
  // t[8] is the load that failed after the show. Had the count survived the fill, this gap would
  // be 64 s and more.
  EXPECT_NEAR(t[9] - t[8], 2 + rounds, 0.01) << "the success reset the count";
}

TEST_F(LoaderTest, RetryWaitsStandStillWhileTheGameIsPaused) {
  UseScenario({{"insights", {{"answer", {{"none", true}}}}}});
  Interstitial();
  StepSeconds(0.5f);
  ASSERT_EQ(Calls("insights", "get_insights").size(), 1u);
  eng::Time::SetTimeScale(world(), 0);
  StepSeconds(10);
  EXPECT_EQ(Calls("insights", "get_insights").size(), 1u);
  eng::Time::SetTimeScale(world(), 1);
  // These 2 s complete the wait that the pause froze. The 10 s spent at time scale 0 added nothing
  // to it, or the second request would already be in the journal.
  StepSeconds(2);
  EXPECT_EQ(Calls("insights", "get_insights").size(), 2u);
}

struct ChoiceCase {
  const char* name;
  nlohmann::json dynamicLoad;  // request A
  nlohmann::json defaultLoad;  // request B
  const char* shown;           // unit, or "" when nothing shows
};

nlohmann::json Fill(double revenue) { return {{"result", "fill"}, {"revenue", revenue}}; }

class ShowChoiceTest : public LoaderTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ShowChoiceTest, TheReadyRequestThatPaidMoreIsShownTheDynamicOneOnATie) {
  const ChoiceCase& c = GetParam();
  // The parameter is shared and const, so the unit names are added to copies; a name is what ties
  // a scripted answer to its unit.
  nlohmann::json a = c.dynamicLoad;
  a["unit"] = "inter-dynamic";
  nlohmann::json b = c.defaultLoad;
  b["unit"] = "inter-default";
  // Loads beyond the scripted ones fail with 204, so a request that failed at first cannot become
  // ready through a retry and change the choice.
  UseScenario({{"insights", {{"answer", {{"floor", 0.0001}, {"latency", 0}}}}},
               {"mediation", {{"load", {{"latency", 0.1}, {"result", 204}}}, {"loads", {a, b}}}}});
  InterstitialNefta& loader = Interstitial();
  StepSeconds(1.0f);
  int closed = 0;
  auto callback = std::make_shared<InterstitialCallbackData>();
  callback->OnClose = [&closed] { ++closed; };
  const bool shown = loader.Show(callback);
  // An empty text starts with its terminator, so the first character alone tells whether a show is
  // expected.
  EXPECT_EQ(shown, *c.shown != '\0');
  const auto shows = Calls("mediation", "show");
  if (shown) {
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["ad_unit_id"], c.shown);
    EXPECT_EQ(closed, 0);
  } else {
    EXPECT_THAT(shows, IsEmpty());
    // When neither request can be shown, the close callback runs before Show returns false, and
    // runs once. A caller that waits for the close is therefore not left hanging, but must not
    // close a second time on the false result.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(loader.AdCallback(), nullptr);
  }
}

// The first three cases fill both units and differ only in price: 0.002 against 0.003 picks the
// default unit, equal prices the dynamic one. The names become parts of the test names, so they
// have to be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Choices, ShowChoiceTest,
    ::testing::Values(
        ChoiceCase{"DefaultPaidMore", Fill(0.002), Fill(0.003), "inter-default"},
        ChoiceCase{"DynamicPaidMore", Fill(0.004), Fill(0.003), "inter-dynamic"},
        ChoiceCase{"TieGoesToDynamic", Fill(0.003), Fill(0.003), "inter-dynamic"},
        ChoiceCase{"OnlyDynamicReady", Fill(0.001), {{"result", 204}}, "inter-dynamic"},
        ChoiceCase{"OnlyDefaultReady", {{"result", -1009}}, Fill(0.001), "inter-default"},
        ChoiceCase{"NeitherReady", {{"result", -1009}}, {{"result", 204}}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, AReadyRequestWhoseAdExpiredIsResetAndTheShowCloses) {
  UseScenario({{"insights", {{"answer", {{"latency", 0}}}}},
               {"mediation", {{"ready_seconds", 3}, {"load", {{"latency", 0.1}}}}}});
  InterstitialNefta& loader = Interstitial();
  StepSeconds(1);
  ASSERT_EQ(loader.RequestA().state, InterstitialNefta::State::Ready);
  ASSERT_EQ(loader.RequestB().state, InterstitialNefta::State::Ready);
  // The ads filled shortly after the start and last 3 s, so at 4 s both have expired, although the
  // loader counted both as ready at 1 s.
  StepSeconds(3);
  int closed = 0;
  auto callback = std::make_shared<InterstitialCallbackData>();
  callback->OnClose = [&closed] { ++closed; };
  EXPECT_FALSE(loader.Show(callback));
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(Calls("mediation", "show"), IsEmpty());
  // Only "not Ready" is checked, because the reset request may already have moved on to its next
  // load.
  EXPECT_NE(loader.RequestA().state, InterstitialNefta::State::Ready);
  StepSeconds(1);
  EXPECT_EQ(LoadTimes("inter-dynamic").size(), 2u) << "loading started again";
}

TEST_F(LoaderTest, EachInterstitialShowClosesOnceEvenWhenASecondOneIsRefused) {
  UseScenario({{"insights", {{"answer", {{"latency", 0}}}}},
               {"mediation", {{"load", {{"latency", 0.1}}}, {"show", {{"length", 3}}}}}});
  InterstitialNefta& loader = Interstitial();
  StepSeconds(1);
  std::vector<std::string> closes;
  auto first = std::make_shared<InterstitialCallbackData>();
  first->OnClose = [&closes] { closes.push_back("first"); };
  auto second = std::make_shared<InterstitialCallbackData>();
  second->OnClose = [&closes] { closes.push_back("second"); };
  ASSERT_TRUE(loader.Show(first));
  StepSeconds(0.5f);
  // True means that a ready request was handed to the service, not that the ad appeared. The
  // refusal comes later as a display failure, and that is what closes the second show.
  ASSERT_TRUE(loader.Show(second)) << "the other unit is ready; the service refuses it on screen";
  StepSeconds(0.5f);
  EXPECT_THAT(closes, ElementsAre("second"));
  StepSeconds(3);
  EXPECT_THAT(closes, ElementsAre("second", "first"));
  // The long extra run would expose a close delivered twice, for instance by the late end of
  // either show.
  StepSeconds(10);
  EXPECT_THAT(closes, ElementsAre("second", "first"));
  EXPECT_THAT(StatusLines(), Contains("Interstitial: OnAdDisplayFailedEvent"));
  EXPECT_THAT(StatusLines(), Contains("Interstitial: OnAdHiddenEvent"));
  EXPECT_THAT(StatusLines(), Contains("Interstitial: Showing Interstitial inter-dynamic"));
}

struct RewardCase {
  const char* name;
  nlohmann::json show;
  int rewards;
};

class RewardTest : public LoaderTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(RewardTest, TheRewardGoesToItsShowAtMostOnceWithinTheGraceAfterHidden) {
  UseScenario({{"insights", {{"answer", {{"latency", 0}}}}},
               {"mediation", {{"load", {{"latency", 0.1}}}, {"show", GetParam().show}}}});
  RewardVideoNefta& loader = Rewarded();
  StepSeconds(1);
  int rewards = 0;
  auto callback = std::make_shared<RewardVideoCallbackData>();
  callback->OnReceived = [&rewards] { ++rewards; };
  // True is expected for the "NotDisplayed" case as well, since the display failure reaches the
  // loader only after Show has returned.
  ASSERT_TRUE(loader.Show(callback));
  // The latest scripted reward comes 8 s after an ad of 2 s, so 20 s leave time for every report
  // and for the grace to run out.
  StepSeconds(20);
  EXPECT_EQ(rewards, GetParam().rewards);
  EXPECT_EQ(loader.AdCallback(), nullptr) << "the record is let go in the end";
}

// With a length of 2 s, a reward 1 s after hidden comes at 3 s and still counts, while one 8 s
// after hidden comes at 10 s and is too late. The grace has to stay between those two delays for
// both cases to hold.
INSTANTIATE_TEST_SUITE_P(
    Rewards, RewardTest,
    ::testing::Values(RewardCase{"BeforeHidden", {{"length", 2}}, 1},
                      RewardCase{"SoonAfterHidden",
                                 {{"length", 2}, {"reward", "after_hidden"}, {"reward_delay", 1}},
                                 1},
                      RewardCase{"LongAfterHidden",
                                 {{"length", 2}, {"reward", "after_hidden"}, {"reward_delay", 8}},
                                 0},
                      RewardCase{"ClosedEarly", {{"length", 5}, {"closed_after", 1}}, 0},
                      RewardCase{"Withheld", {{"length", 2}, {"reward", "none"}}, 0},
                      RewardCase{"NotDisplayed", {{"display", -5001}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, ASecondRewardReportForTheSameShowGrantsNothing) {
  UseScenario({{"insights", {{"answer", {{"latency", 0}}}}},
               {"mediation", {{"load", {{"latency", 0.1}}}, {"show", {{"length", 1}}}}}});
  RewardVideoNefta& loader = Rewarded();
  StepSeconds(1);
  int rewards = 0;
  auto callback = std::make_shared<RewardVideoCallbackData>();
  callback->OnReceived = [&rewards] { ++rewards; };
  ASSERT_TRUE(loader.Show(callback));
  StepSeconds(2);
  ASSERT_EQ(rewards, 1);
  // Which unit was shown is the loader's choice, so it is read from the journal instead of being
  // assumed.
  const std::string unit = Calls("mediation", "show")[0]["ad_unit_id"];
  // The event is raised directly, past the scenario, so its handlers have run by the time the
  // count is checked.
  mediation()
      .callbacks(platform::MediationFormat::Rewarded)
      .rewardReceived.Raise(unit, {"coins", 1}, {});
  EXPECT_EQ(rewards, 1);
  // Status lines are written to the log in a later frame than the one that causes them, so one
  // step is needed before reading them.
  Step();
  EXPECT_THAT(StatusLines(),
              Contains("RewardedVideo: Reward of " + unit + " has no show waiting for it"));
}

}  // namespace
}  // namespace quarlo::advertisement::max::test
