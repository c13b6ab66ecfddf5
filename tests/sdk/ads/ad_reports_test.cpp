// The mediation reports as the game sees them: the dispatcher's order, the bus records raised
// from it, whether an ad is on screen, and the revenue sent to analytics and attribution.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/type_registry.h"
#include "sdk/ads/ad_callback.h"
#include "sdk/ads/ad_event_bus_raiser.h"
#include "sdk/ads/ad_fullscreen_showing_state.h"
#include "sdk/ads/ad_revenue_tracking.h"
#include "sdk/ads/ad_track_max.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/events/event_binding.h"
#include "sdk/core/events/event_bus.h"
#include "tests/sdk/ads/ads_fixture.h"

namespace quarlo::advertisement::max::test {
namespace {

using ::testing::ElementsAre;
using F = platform::MediationFormat;

// Fills the fields the reports below read. The network name and placement are fixed, so they can
// appear as constants in the expected analytics parameters; waterfallName keeps its default unless
// a test sets it.
AdInfo Ad(std::string unit, double revenue) {
  AdInfo ad;
  ad.adUnitIdentifier = std::move(unit);
  ad.networkName = "Mintegral";
  ad.networkPlacement = "mtg-7781";
  ad.revenue = revenue;
  return ad;
}

class ReportsTest : public AdsFixture {
 protected:
  // Gives the live callbacks of one format, so a test can raise a report directly without loading
  // or showing an ad.
  platform::MediationCallbacks& Family(F format) { return mediation().callbacks(format); }

  // Subscribes to one event type and returns the vector that its handler fills. Call it before
  // raising reports, and bind the result to a reference: a copy would stay empty. The handler and
  // keep_ share ownership of the vector, so the reference is valid for the fixture's lifetime.
  template <class T>
  std::vector<T>& Collect() {
    auto seen = std::make_shared<std::vector<T>>();
    auto binding = std::make_shared<EventBinding<T>>([seen](const T& e) { seen->push_back(e); });
    EventBus<T>::Register(world(), binding);
    bindings_.push_back(binding);
    keep_.push_back(seen);
    return *seen;
  }

 private:
  // shared_ptr<void> lets bindings of different event types share one vector, and each is still
  // destroyed as its real type.
  std::vector<std::shared_ptr<void>> bindings_;
  std::vector<std::shared_ptr<void>> keep_;
};

TEST_F(ReportsTest, AUnitsOwnHandlersRunBeforeTheOnesForEveryUnit) {
  std::vector<std::string> order;
  // The handlers are registered in the order *1, u1, *2, u2, mixed on purpose: if registration
  // order alone decided, "*1" would run before "u1".
  AdCallback::RegisterOnAdHiddenEvent(
      world(), AdCallback::ANY_ID, [&order](EAdFormat, const AdInfo&) { order.push_back("*1"); });
  AdCallback::RegisterOnAdHiddenEvent(world(), "u1", [&order](EAdFormat f, const AdInfo&) {
    order.push_back("u1 " + EAdFormatName(f));
  });
  AdCallback::RegisterOnAdHiddenEvent(
      world(), AdCallback::ANY_ID, [&order](EAdFormat, const AdInfo&) { order.push_back("*2"); });
  AdCallback::RegisterOnAdHiddenEvent(
      world(), "u2", [&order](EAdFormat, const AdInfo&) { order.push_back("u2"); });
  // Runs u1's own handler first, then the two general ones in their registration order. The
  // handler for u2 stays silent.
  Family(F::Rewarded).hidden.Raise("u1", Ad("u1", 0));
  // A collapsed banner goes out as a hidden event. The unit "other" has no handler of its own, so
  // only the two general ones run, which makes five entries in total.
  Family(F::Banner).collapsed.Raise("other", Ad("other", 0));
  EXPECT_THAT(order, ElementsAre("u1 RewardedVideo", "*1", "*2", "*1", "*2"));
}

TEST_F(ReportsTest, ImpressionsCarryTheLastPlacementAndEveryPaidReportRaisesOneRecord) {
  // The raiser turns dispatcher reports into bus events, so it has to exist before the first
  // report is raised.
  AdEventBusRaiser::Create(world());
  auto& impressions = Collect<AdImpressionEvent>();
  auto& paid = Collect<AdPaidEvent>();
  auto& loaded = Collect<AdLoadedEvent>();
  auto& clicks = Collect<AdClickEvent>();

  // An expanded banner counts as an impression, just as a displayed rewarded ad does. Raised
  // before any position is set, it carries an empty one.
  Family(F::Banner).expanded.Raise("banner-1", Ad("banner-1", 0));
  // The position is shared between formats, so it stays in place for the banner impression that
  // follows the rewarded one.
  AdStatic::SetCurrentAdPosition(world(), "RW_REVIVE", EAdFormat::RewardedVideo);
  Family(F::Rewarded).displayed.Raise("rw-1", Ad("rw-1", 0));
  Family(F::Banner).expanded.Raise("banner-1", Ad("banner-1", 0));
  ASSERT_EQ(impressions.size(), 3u);
  EXPECT_EQ(impressions[0].Format, EAdFormat::Banner);
  EXPECT_EQ(impressions[0].Position, "") << "no show request yet";
  EXPECT_EQ(impressions[1].AdUnit, "rw-1");
  EXPECT_EQ(impressions[1].Format, EAdFormat::RewardedVideo);
  EXPECT_EQ(impressions[1].Position, "RW_REVIVE");
  EXPECT_EQ(impressions[2].Position, "RW_REVIVE") << "the banner's impression names it too";

  // One paid report for each format. The records must arrive in the order raised, with the revenue
  // unchanged.
  Family(F::Interstitial).revenuePaid.Raise("i-1", Ad("i-1", 0.004));
  Family(F::Rewarded).revenuePaid.Raise("rw-1", Ad("rw-1", 0.01));
  Family(F::Banner).revenuePaid.Raise("banner-1", Ad("banner-1", 0.0005));
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid[0].Format, EAdFormat::Interstitial);
  EXPECT_DOUBLE_EQ(paid[0].Revenue, 0.004);
  EXPECT_EQ(paid[2].Format, EAdFormat::Banner);
  EXPECT_DOUBLE_EQ(paid[2].Revenue, 0.0005);

  Family(F::Banner).loaded.Raise("banner-1", Ad("banner-1", 0));
  Family(F::Interstitial).clicked.Raise("i-1", Ad("i-1", 0));
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0].AdUnit, "banner-1");
  ASSERT_EQ(clicks.size(), 1u);
  EXPECT_EQ(clicks[0].Format, EAdFormat::Interstitial);
}

TEST_F(ReportsTest, TheShowingStateFollowsDisplayedAndHiddenOfAnyFormat) {
  AdFullscreenShowingState& state = AdFullscreenShowingState::Create(world());
  // Inside this test the local type hides the fixture's Step(). No frame is needed here, because
  // the state changes while the report is being raised.
  struct Step {
    const char* what;
    std::function<void()> report;
    bool showing;
  };
  const AdInfo ad = Ad("x", 0);
  // The rows run in order against one state object, so each starts from what the previous one
  // left. The failed display comes when nothing is showing and must leave it that way.
  const Step steps[] = {
      {"interstitial displayed", [&] { Family(F::Interstitial).displayed.Raise("x", ad); }, true},
      {"interstitial hidden", [&] { Family(F::Interstitial).hidden.Raise("x", ad); }, false},
      {"display failed",
       [&] {
         Family(F::Rewarded).displayFailed.Raise("x", {-23, "busy", ""}, ad);
       },
       false},
      {"banner expanded", [&] { Family(F::Banner).expanded.Raise("x", ad); }, true},
      {"banner collapsed", [&] { Family(F::Banner).collapsed.Raise("x", ad); }, false},
  };
  for (const Step& step : steps) {
    step.report();
    EXPECT_EQ(state.IsShowing(), step.showing) << step.what;
    // The same answer is read through the state object and through AdStatic, which is where other
    // code asks. A banner counts too while it is expanded, despite the word fullscreen.
    EXPECT_EQ(AdStatic::IsFullscreenAdsShowing(world()), step.showing) << step.what;
  }
}

struct RevenueCase {
  const char* name;
  EAdFormat format;
  // Arrays of two rather than an object, so that the comparison also checks the order of the
  // parameters.
  std::vector<nlohmann::json> params;  // [name, value] in order
  // This is the name of the format, while the analytics "placement" is the position of the show
  // request. For the interstitial case they are "interstitial" and "RW_GACHA_FREE".
  const char* attributionPlacement;
};

class RevenueTest : public ReportsTest, public ::testing::WithParamInterface<RevenueCase> {};

TEST_P(RevenueTest, EachPaidImpressionIsTwoAnalyticsEventsAndOneAttributionRecord) {
  const RevenueCase& c = GetParam();
  // Two requests in a row: the second replaces the first for both full-screen formats, so
  // "FA_CompleteMission" must not turn up in any expected value.
  AdStatic::SetCurrentAdPosition(world(), "FA_CompleteMission", EAdFormat::Interstitial);
  AdStatic::SetCurrentAdPosition(world(), "RW_GACHA_FREE", EAdFormat::RewardedVideo);
  AdRevenueTracking& tracking = AdRevenueTracking::Create(world());
  // A null ad is accepted and reports nothing. The check below covers analytics; the single
  // attribution record counted at the end shows that nothing went there either.
  tracking.TrackAdRevenue(world(), nullptr, c.format);
  EXPECT_TRUE(Calls("analytics", "log_event").empty()) << "no ad information, nothing sent";

  const AdInfo ad = Ad("unit-42", 0.0125);
  tracking.TrackAdRevenue(world(), &ad, c.format);
  const auto events = Calls("analytics", "log_event");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0]["name"], "paid_ad_impression");
  EXPECT_EQ(events[1]["name"], "ad_impression");
  // Parentheses matter here: with braces the JSON library would wrap the list in one more array
  // and the comparison would fail.
  const nlohmann::json expected(c.params);
  EXPECT_EQ(events[0]["params"], expected);
  // The two events differ only in name; their parameters are identical and in the same order.
  EXPECT_EQ(events[1]["params"], expected);
  const auto records = Calls("attribution", "track_ad_revenue");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["source"], "applovin_max_sdk");
  EXPECT_EQ(records[0]["revenue"], 0.0125);
  EXPECT_EQ(records[0]["currency"], "USD");
  EXPECT_EQ(records[0]["network"], "Mintegral");
  EXPECT_EQ(records[0]["unit"], "unit-42");
  EXPECT_EQ(records[0]["placement"], c.attributionPlacement);
}

// Each inner pair becomes a JSON array of two, such as ["currency", "usd"]. The constants repeat
// what Ad("unit-42", 0.0125) supplies, so change the two together.
std::vector<nlohmann::json> Params(const char* format, const char* placement) {
  return {{"ad_platform", "APPLOVIN"}, {"currency", "usd"},
          {"value", 0.0125},           {"ad_unit_name", "unit-42"},
          {"ad_network", "Mintegral"}, {"ad_format", format},
          {"placement", placement},    {"ad_unit_network_id", "mtg-7781"}};
}

// The banner's analytics placement is empty even though a position is set. The bus impression
// event differs: there a banner does carry the last position.
INSTANTIATE_TEST_SUITE_P(
    Formats, RevenueTest,
    ::testing::Values(
        // The last show request was the rewarded one, so an interstitial's revenue names it.
        RevenueCase{"Interstitial", EAdFormat::Interstitial,
                    Params("interstitial", "RW_GACHA_FREE"), "interstitial"},
        RevenueCase{"Rewarded", EAdFormat::RewardedVideo, Params("rewarded_video", "RW_GACHA_FREE"),
                    "rewarded_video"},
        RevenueCase{"Banner", EAdFormat::Banner, Params("banner", ""), "banner"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportsTest, TheServicesRevenueCallbacksOfEveryFormatReachTheReport) {
  // Creating the tracker is what connects it to the mediation callbacks. Nothing calls
  // TrackAdRevenue directly here, so the records below prove that connection for the three
  // formats.
  AdRevenueTracking::Create(world());
  Family(F::Interstitial).revenuePaid.Raise("i", Ad("i", 0.001));
  Family(F::Rewarded).revenuePaid.Raise("r", Ad("r", 0.002));
  Family(F::Banner).revenuePaid.Raise("b", Ad("b", 0.003));
  std::vector<std::string> placements;
  for (const auto& r : Calls("attribution", "track_ad_revenue"))
    placements.push_back(r["placement"]);
  EXPECT_THAT(placements, ElementsAre("interstitial", "rewarded_video", "banner"));
}

// Each "ad_track" event as "action format" and its parameters beyond those two.
class FunnelRecorder final : public eng::Object, public IFirebaseTracking {
  SF_TYPE(FunnelRecorder)
  using IFirebaseTracking::LogEvent;
  // Turns an event into a list of "name=value" texts in parameter order and ignores the event's
  // name. The opportunity id is reduced to its name, so tests can check that it is there but not
  // its value.
  void LogEvent(std::string_view, const std::vector<TrackingParameter>& params) override {
    std::vector<std::string> line;
    for (const TrackingParameter& p : params) {
      if (p.name == "opportunity_id") {
        line.push_back("opportunity_id");  // a fresh GUID each run
      } else if (const auto* text = std::get_if<std::string>(&p.value)) {
        line.push_back(p.name + "=" + *text);
      } else {
        // Whatever is not text must be a double; std::get throws on another type. std::to_string
        // prints six decimals, so 0.02 is recorded as "value=0.020000".
        line.push_back(p.name + "=" + std::to_string(std::get<double>(p.value)));
      }
    }
    events.push_back(line);
  }
  void SetUserProperty(std::string_view, std::string_view) override {}
  std::vector<std::vector<std::string>> events;
};

TEST_F(ReportsTest, FunnelSendersNameTheOpportunityTheAdAndTheErrorsWhenTheyHaveThem) {
  FunnelRecorder recorder;
  // Registered by address before the first send, so the recorder receives the events from the
  // first one on.
  IFirebaseTracking::Register(world(), &recorder);
  AdInfo ad = Ad("rw-1", 0.02);
  ad.waterfallName = "floored";
  const ErrorInfo error{-1001, "Network timeout", "vungle: timed out"};
  AdStatic::SetCurrentAdPosition(world(), "RW_TRY_SKIN", EAdFormat::RewardedVideo);
  const auto R = EAdFormat::RewardedVideo;
  AdTrackMax::TrackAdRequestEvent(world(), R, "rw-1");  // no opportunity open yet
  // Records an event of its own, at index 1. That is why the checks below go from events[0] to
  // events[2] and why eight events are expected from seven sends.
  AdTrack::StartOpportunity(world(), R);
  AdTrackMax::TrackAdLoadFailEvent(world(), R, "rw-1", &error);
  // The same failure without error details: both error parameters are left out rather than sent
  // empty.
  AdTrackMax::TrackAdLoadFailEvent(world(), R, "rw-1", nullptr);
  // The last argument is the bid price, 0.03, and it is sent beside the ad's own revenue of 0.02.
  // The two differ so that a mix-up would show.
  AdTrackMax::TrackAdLoadSuccessEvent(world(), R, &ad, 0.03);
  AdTrackMax::TrackAdShowEvent(world(), R, &ad);
  AdTrackMax::TrackAdShowEndEvent(world(), R, &ad);
  // Without an ad there is no unit, network or value to name, so only the action, the format and
  // the connection status remain.
  AdTrackMax::TrackAdClickEvent(world(), R, nullptr);
  // Recorded as "1" and not "1.000000", so this parameter is sent as text. It stands after the
  // other texts and before the numbers.
  const std::string always = "status_internet=1";
  using V = std::vector<std::string>;
  ASSERT_EQ(recorder.events.size(), 8u);
  EXPECT_EQ(recorder.events[0],
            (V{"action_name=request", "ad_format=rewarded_video", "ad_unit_id=rw-1", always}));
  EXPECT_EQ(
      recorder.events[2],
      (V{"action_name=load_fail", "ad_format=rewarded_video", "ad_unit_id=rw-1", "opportunity_id",
         "network_error_info=Network timeout", "mediation_error_info=vungle: timed out", always}));
  EXPECT_EQ(recorder.events[3], (V{"action_name=load_fail", "ad_format=rewarded_video",
                                   "ad_unit_id=rw-1", "opportunity_id", always}));
  EXPECT_EQ(recorder.events[4],
            (V{"action_name=load_success", "ad_format=rewarded_video", "ad_unit_id=rw-1",
               "ad_network=Mintegral", "opportunity_id", always, "value=0.020000",
               "bid_price=0.030000", "waterfall_name=floored"}));
  // The show event is the one among these that carries the placement, taken from the position set
  // above. The show_end event after it has neither placement nor opportunity id.
  EXPECT_EQ(recorder.events[5],
            (V{"action_name=show", "ad_format=rewarded_video", "ad_unit_id=rw-1",
               "ad_network=Mintegral", "placement=RW_TRY_SKIN", "opportunity_id", always,
               "value=0.020000", "waterfall_name=floored"}));
  EXPECT_EQ(recorder.events[6],
            (V{"action_name=show_end", "ad_format=rewarded_video", "ad_unit_id=rw-1",
               "ad_network=Mintegral", always, "value=0.020000", "waterfall_name=floored"}));
  EXPECT_EQ(recorder.events[7], (V{"action_name=click", "ad_format=rewarded_video", always}));
}

TEST(AdPackageTypes, TheLoadersAndTheShowingStateAreRegistered) {
  struct Row {
    const char* name;
    const char* isA;
  };
  // Each row pairs a registered name with a base or interface it must answer to. These names are
  // plain strings, so renaming a type breaks the lookup at run time and not at compile time.
  const Row rows[] = {
      {"Quarlo.Advertisement.Max.InterstitialNefta", "Eng.Component"},
      {"Quarlo.Advertisement.Max.RewardVideoNefta", "Eng.Component"},
      {"Quarlo.Advertisement.Max.AdFullscreenShowingState", "Quarlo.IAdFullScreenShowingState"},
      {"Quarlo.AdServiceBase", "Quarlo.IAdService"},
      {"Quarlo.AdsTestDevicesProvider", "Eng.Asset"},
  };
  for (const Row& row : rows) {
    const eng::TypeInfo* type = eng::TypeRegistry::Find(row.name);
    // Stops the test on an unknown name, because the next line reads through the pointer.
    ASSERT_NE(type, nullptr) << row.name;
    EXPECT_TRUE(type->IsA(row.isA)) << row.name;
  }
  // The service base is registered for its type relations only; being abstract, it cannot be
  // created by itself.
  EXPECT_TRUE(eng::TypeRegistry::Find("Quarlo.AdServiceBase")->IsAbstract());
}

}  // namespace
}  // namespace quarlo::advertisement::max::test

// Lists the tracking interface under which the test registers the recorder. It stands outside the
// namespaces, so the names are written in full.
SF_REGISTER(quarlo::advertisement::max::test::FunnelRecorder, "Tests.Ads.FunnelRecorder",
            SF_BASES(), SF_INTERFACES(quarlo::IFirebaseTracking));
