// The local ad mediation and bid-insight services: loads that fill or fail, floors, readiness
// that expires, shows with their rewards, the banner, and insights that answer or time out.
#include "platform/services/mediation_backend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/insights_backend.h"
#include "platform/services/service_hub.h"
#include "tests/support/world_fixture.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the mediation and insight services on a clock that moves only when a test advances it. A
// test sets a scenario, records callbacks as text lines, initialises, and then compares the lines
// after each step in time.
class MediationTest : public eng::test::WorldFixture {
 protected:
  ServiceHub& hub() { return ServiceHub::Of(world()); }
  MediationBackend& ads() { return hub().mediation(); }

  // Set before Initialised and before the first load in each test, so that those calls already run
  // under the scenario.
  void Use(const nlohmann::json& doc) { hub().SetScenario(ParseServiceScenario(doc, "test")); }

  // Every callback of the family as one line, in the order raised.
  void Record(MediationFormat format) {
    MediationCallbacks& c = ads().callbacks(format);
    c.loaded.Add([this](const std::string& id, const MediationAdInfo& ad) {
      seen.push_back("loaded " + id + " " + Money(ad.revenue));
    });
    c.loadFailed.Add([this](const std::string& id, const MediationErrorInfo& e) {
      seen.push_back("failed " + id + " " + std::to_string(e.code));
    });
    c.displayed.Add([this](const std::string& id, const MediationAdInfo&) {
      seen.push_back("displayed " + id);
    });
    c.displayFailed.Add(
        [this](const std::string& id, const MediationErrorInfo& e, const MediationAdInfo&) {
          seen.push_back("display failed " + id + " " + std::to_string(e.code));
        });
    c.hidden.Add(
        [this](const std::string& id, const MediationAdInfo&) { seen.push_back("hidden " + id); });
    c.clicked.Add(
        [this](const std::string& id, const MediationAdInfo&) { seen.push_back("clicked " + id); });
    c.revenuePaid.Add([this](const std::string& id, const MediationAdInfo& ad) {
      seen.push_back("paid " + id + " " + Money(ad.revenue));
    });
    c.rewardReceived.Add([this](const std::string& id, const MediationReward&,
                                const MediationAdInfo&) { seen.push_back("reward " + id); });
    c.expanded.Add([this](const std::string& id, const MediationAdInfo&) {
      seen.push_back("expanded " + id);
    });
    c.collapsed.Add([this](const std::string& id, const MediationAdInfo&) {
      seen.push_back("collapsed " + id);
    });
  }
  // Four fixed decimals turn amounts into text that can be compared exactly: 0.003 becomes
  // "0.0030".
  static std::string Money(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    return text;
  }
  // Moves the services' clock on to t seconds.
  void At(double t) { hub().Advance(t); }
  // Initialising finishes as the clock moves, so one second is passed before the check. Tests
  // therefore begin with the clock at 1.
  void Initialised() {
    ads().InitializeSdk();
    At(now_ += 1);
    ASSERT_TRUE(ads().initialized());
  }
  // Advances by a difference, while At takes an absolute time; now_ holds the running sum.
  void Later(double seconds) { At(now_ += seconds); }

  std::vector<std::string> seen;
  double now_ = 0;
};

// Each scripted result is used once, by the first load it fits, and may bring its own latency.
// Loads after that get the default.
TEST_F(MediationTest, LoadsFillAfterTheirLatencyOrFailWithTheScriptedCodes) {
  Use({{"mediation",
        {{"load", {{"latency", 1.0}, {"revenue", 0.003}}},
         {"loads",
          {{{"unit", "b"}, {"result", -1009}},
           {{"format", "rewarded"}, {"result", 204}},
           {{"result", -5603}, {"latency", 0.5}}}}}}});
  Record(MediationFormat::Interstitial);
  Record(MediationFormat::Rewarded);
  Initialised();
  ads().Load(MediationFormat::Interstitial, "a");  // takes the third script: any unit
  ads().Load(MediationFormat::Interstitial, "b");  // the first, kept for unit b
  ads().Load(MediationFormat::Rewarded, "r");      // the second, kept for rewarded
  ads().Load(MediationFormat::Interstitial, "c");  // none left: the default fill
  // At 0.6 s only the script with a latency of 0.5 is due. The next step reaches 1.1 s, past the
  // default latency of 1.0, and the other three finish in the order they were loaded.
  Later(0.6);
  EXPECT_THAT(seen, ElementsAre("failed a -5603"));
  Later(0.5);
  EXPECT_THAT(seen,
              ElementsAre("failed a -5603", "failed b -1009", "failed r 204", "loaded c 0.0030"));
  EXPECT_TRUE(ads().IsReady(MediationFormat::Interstitial, "c"));
  EXPECT_FALSE(ads().IsReady(MediationFormat::Interstitial, "a"));
}

TEST_F(MediationTest, AFillBelowTheRequestedFloorIsRefusedAsNoFill) {
  Use({{"mediation", {{"load", {{"revenue", 0.002}, {"latency", 0.1}}}}}});
  Record(MediationFormat::Interstitial);
  Initialised();
  struct Row {
    const char* floor;
    const char* expected;
  };
  // Each fill is worth 0.002. A floor of 0.0025 is above that and gives the no-fill code 204, a
  // floor equal to it still fills, and an empty text sets no floor.
  const Row rows[] = {{"0.0025", "failed u 204"},
                      {"0.002", "loaded u 0.0020"},
                      {"", "loaded u 0.0020"},
                      {"0.001", "loaded u 0.0020"}};
  for (const Row& row : rows) {
    seen.clear();
    // Set before the load it should affect, and overwritten for the same unit in each row.
    ads().SetAdExtraParameter(MediationFormat::Interstitial, "u", "jC7Fp", row.floor);
    ads().Load(MediationFormat::Interstitial, "u");
    Later(0.2);
    EXPECT_THAT(seen, ElementsAre(row.expected)) << "floor \"" << row.floor << "\"";
  }
}

// The 30 seconds run from the moment the ad has loaded, not from the request. It is ready after
// 29.5 s and no longer at exactly 30, so the end does not belong to the window.
TEST_F(MediationTest, ReadinessExpiresAfterTheScenariosSeconds) {
  Use({{"mediation", {{"ready_seconds", 30}, {"load", {{"latency", 1}}}}}});
  Initialised();
  ads().Load(MediationFormat::Rewarded, "r");
  Later(1);
  EXPECT_TRUE(ads().IsReady(MediationFormat::Rewarded, "r"));
  Later(29.5);
  EXPECT_TRUE(ads().IsReady(MediationFormat::Rewarded, "r"));
  Later(0.5);
  EXPECT_FALSE(ads().IsReady(MediationFormat::Rewarded, "r"));
}

// One scripted show and the exact callbacks it should cause, in order.
struct ShowCase {
  const char* name;
  nlohmann::json show;
  std::vector<std::string> after;  // callbacks once the ad has gone and its reward had time
};

class MediationShowTest : public MediationTest, public ::testing::WithParamInterface<ShowCase> {};

// The ad closes by itself here, as nothing calls CloseShownAd.
TEST_P(MediationShowTest, AShownRewardedAdDisplaysPaysAndClosesItself) {
  Use({{"mediation",
        {{"load", {{"latency", 0.5}, {"revenue", 0.01}}}, {"show", GetParam().show}}}});
  Record(MediationFormat::Rewarded);
  Initialised();
  ads().Load(MediationFormat::Rewarded, "r");
  Later(0.5);
  // Drops the line of the load, so that only callbacks of the show are compared.
  seen.clear();
  ads().Show(MediationFormat::Rewarded, "r");
  EXPECT_FALSE(ads().IsReady(MediationFormat::Rewarded, "r")) << "an ad shows once";
  // Twenty seconds in steps of a tenth, long enough for the longest case, including a reward that
  // comes 1.5 s after the ad is hidden.
  for (int i = 0; i < 200; ++i) Later(0.1);
  EXPECT_EQ(seen, GetParam().after);
  EXPECT_FALSE(ads().shownAd().has_value());
}

// The ad is paid for once it is displayed, whether or not a reward follows; closing after 2 of 5
// seconds loses the reward but not the payment. An ad that fails to display raises neither a
// payment nor a hidden callback. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shows, MediationShowTest,
    ::testing::Values(ShowCase{"WatchedToTheEnd",
                               nlohmann::json::object(),
                               {"displayed r", "paid r 0.0100", "reward r", "hidden r"}},
                      ShowCase{"RewardAfterHidden",
                               {{"reward", "after_hidden"}, {"reward_delay", 1.5}},
                               {"displayed r", "paid r 0.0100", "hidden r", "reward r"}},
                      ShowCase{"ClosedEarly",
                               {{"closed_after", 2}, {"length", 5}},
                               {"displayed r", "paid r 0.0100", "hidden r"}},
                      ShowCase{"RewardWithheld",
                               {{"reward", "none"}, {"click", true}},
                               {"displayed r", "paid r 0.0100", "clicked r", "hidden r"}},
                      ShowCase{"FailsToDisplay", {{"display", -1}}, {"display failed r -1"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Showing a unit that has nothing loaded fails with -24, and showing one while another ad is up
// fails with -23.
TEST_F(MediationTest, ShowingWhatIsNotReadyOrOverAnotherAdFailsWithItsCode) {
  Use({{"mediation", {{"load", {{"latency", 0.1}}}}}});
  Record(MediationFormat::Interstitial);
  Initialised();
  ads().Show(MediationFormat::Interstitial, "i");
  Later(0.2);
  EXPECT_THAT(seen, ElementsAre("display failed i -24"));
  ads().Load(MediationFormat::Interstitial, "i");
  ads().Load(MediationFormat::Interstitial, "j");
  Later(0.2);
  seen.clear();
  ads().Show(MediationFormat::Interstitial, "i");
  // Both units are ready, so what stops j is the ad already on screen and not a missing load.
  ads().Show(MediationFormat::Interstitial, "j");
  Later(0.2);
  EXPECT_THAT(seen, ElementsAre("displayed i", "paid i 0.0020", "display failed j -23"));
  EXPECT_TRUE(ads().IsReady(MediationFormat::Interstitial, "j")) << "a refused show keeps the ad";
}

// In this mode an ad stays up past its length until CloseShownAd is called, and the time watched
// decides on the reward.
TEST_F(MediationTest, ClosedByThePlayerTheRewardNeedsTheWholeLength) {
  Use({{"mediation", {{"load", {{"latency", 0.1}}}, {"show", {{"length", 4}}}}}});
  Record(MediationFormat::Rewarded);
  ads().SetClosedByPlayer(true);
  Initialised();
  for (const double watched : {3.0, 4.0}) {
    ads().Load(MediationFormat::Rewarded, "r");
    Later(0.2);
    seen.clear();
    ads().Show(MediationFormat::Rewarded, "r");
    // Lets the ad appear first. With this 0.15 s the two passes close it about 3.15 s and 4.15 s
    // after Show, on either side of the length of 4.
    Later(0.15);
    ASSERT_TRUE(ads().shownAd().has_value());
    Later(watched);
    ASSERT_TRUE(ads().shownAd().has_value()) << "the player closes it, not the clock";
    EXPECT_EQ(ads().shownAd()->length, 4.0f);
    // The callbacks are compared without another step of the clock, so closing has to raise them
    // at once, with the reward ahead of hidden.
    ads().CloseShownAd();
    if (watched < 4) {
      EXPECT_THAT(seen, ElementsAre("displayed r", "paid r 0.0020", "hidden r"));
    } else {
      EXPECT_THAT(seen, ElementsAre("displayed r", "paid r 0.0020", "reward r", "hidden r"));
    }
  }
}

// The banner is created at 1 s and loads at 2 s, but is paid for only when shown. The refresh
// falls due 10 s after that load, at 12 s, and takes the latency of 1 s. As the banner is visible
// by then, the new load is paid for straight away.
TEST_F(MediationTest, TheBannerLoadsRefreshesPaysWhileVisibleExpandsAndStopsWhenDestroyed) {
  Use({{"mediation",
        {{"banner",
          {{"latency", 1},
           {"refresh", 10},
           {"revenue", 0.0005},
           {"expand", {{{"at", 3}, {"for", 2}}}}}}}}});
  Record(MediationFormat::Banner);
  Initialised();
  ads().CreateBanner("b", "BottomCenter");
  Later(1);
  EXPECT_THAT(seen, ElementsAre("loaded b 0.0005")) << "hidden: nothing paid";
  ads().ShowBanner("b");
  Later(2);
  Later(2);
  // Runs the clock from 6 s to 13.5 s, just past the refreshed load.
  for (int frame = 0; frame < 75; ++frame) Later(0.1);  // the refresh at 12 s loads by 13 s
  EXPECT_THAT(seen, ElementsAre("loaded b 0.0005", "paid b 0.0005", "expanded b", "collapsed b",
                                "loaded b 0.0005", "paid b 0.0005"));
  ads().DestroyBanner("b");
  seen.clear();
  // Long enough for several refresh periods, so a refresh that outlived the banner would show up
  // here.
  Later(30);
  EXPECT_THAT(seen, IsEmpty());
}

// Scripted answers are handed out in the order of the requests, and the third request falls back
// to the default.
TEST_F(MediationTest, InsightsAnswerAFloorNoneOrNothingUntilTheTimeOut) {
  Use({{"insights",
        {{"answer", {{"floor", 0.004}, {"latency", 0.2}}},
         {"answers", {{{"timeout", true}}, {{"none", true}}}}}}});
  std::vector<std::string> answers;
  // Turns each reply into one line. A reply without any floor reads "none", so a request that
  // timed out looks the same as one answered with nothing, and only the moment it arrives tells
  // them apart.
  const auto ask = [&](int flags) {
    hub().insights().GetInsights(
        flags, std::nullopt,
        [&answers](const Insights& in) {
          std::string text;
          if (in.interstitial) text += "inter " + Money(in.interstitial->floorPrice);
          if (in.rewarded) text += "rewarded " + Money(in.rewarded->floorPrice);
          answers.push_back(text.empty() ? "none" : text);
        },
        5);
  };
  ask(kInsightInterstitial);  // times out
  ask(kInsightRewarded);      // none
  ask(kInsightRewarded);      // the default floor
  // Past the answer latency of 0.2 s: the second and third requests are answered while the first
  // is still waiting.
  Later(0.3);
  EXPECT_THAT(answers, ElementsAre("none", "rewarded 0.0040"));
  // The clock stands at 4.9 s after the requests, just short of the 5 s limit given to
  // GetInsights. The last step brings it to 5.1 s, and the first request then gets its empty
  // reply.
  Later(4.6);
  EXPECT_THAT(answers, ElementsAre("none", "rewarded 0.0040"));
  Later(0.2);
  EXPECT_THAT(answers, ElementsAre("none", "rewarded 0.0040", "none"));
}

}  // namespace
}  // namespace platform
