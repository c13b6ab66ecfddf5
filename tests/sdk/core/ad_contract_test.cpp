// The ad service contract: the service component over its provider, the shared ad state with
// the throttled not-ready report, the "ad_track" event and the provider property.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/core/time.h"
#include "platform/services/service_hub.h"
#include "sdk/core/ads/ad_service_base.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/ads/ads_test_devices_provider.h"
#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/ads/remove_ads_status.h"
#include "sdk/core/console/i_firebase_tracking.h"
#include "sdk/core/console/i_remove_ads_status.h"
#include "sdk/core/services/service_locator.h"
#include "sdk/core/tracking/ad_track.h"
#include "sdk/core/tracking/tracking_script_ad_track.h"
#include "tests/sdk/core/test_support.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Each event as its name and "name=value" parameters, in the order sent.
class EventRecorder final : public eng::Object, public IFirebaseTracking {
  // The using line keeps the base's other LogEvent overloads visible, since the override below
  // would otherwise hide them by name.
  SF_TYPE(EventRecorder)
  using IFirebaseTracking::LogEvent;
  // Element 0 of the stored line is the event name and the parameters follow from element 1, so
  // tests can pick a parameter by its position as well as compare the whole list.
  void LogEvent(std::string_view name, const std::vector<TrackingParameter>& params) override {
    std::vector<std::string> line{std::string(name)};
    for (const TrackingParameter& p : params) line.push_back(p.name + "=" + Text(p.value));
    events.push_back(line);
  }
  // Kept apart from events, so a property never changes the event counts that the throttle tests
  // rely on.
  void SetUserProperty(std::string_view name, std::string_view value) override {
    properties.push_back(std::string(name) + "=" + std::string(value));
  }
  // Quotes mark a text value, so the text "1" and the number 1 stay different in a comparison.
  // Doubles go through std::to_string, which writes six decimals: 0.25 becomes 0.250000.
  static std::string Text(const std::variant<std::string, double, std::int64_t>& v) {
    if (const auto* s = std::get_if<std::string>(&v)) return "\"" + *s + "\"";
    if (const auto* d = std::get_if<double>(&v)) return std::to_string(*d);
    return std::to_string(std::get<std::int64_t>(v));
  }
  std::vector<std::vector<std::string>> events;
  std::vector<std::string> properties;
};

// The provider's calls as text; what it answers is set by the test.
class ScriptedProvider final : public IAdProvider {
 public:
  void Init() override { calls.push_back("Init"); }
  bool IsInterstitialReady() override { return ready; }
  // Holds the close callback instead of running it. A test plays the end of the ad by calling
  // held() itself, so it can check what happens before and after closing.
  bool ShowInterstitial(std::function<void()> onClose) override {
    calls.push_back("ShowInterstitial");
    held = std::move(onClose);
    return true;
  }
  bool IsRewardedVideoReady() override { return ready; }
  // The reward callback is dropped, so no reward is ever given through this provider; only the
  // call is noted.
  void ShowRewardedVideo(std::function<void()>) override { calls.push_back("ShowRewardedVideo"); }
  bool IsBannerShowing() override { return ready; }
  void ShowBanner() override { calls.push_back("ShowBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  // One flag answers all three readiness questions.
  bool ready = true;
  std::vector<std::string> calls;
  std::function<void()> held;
};

// The provider pointer stays null until Init, so the same component serves for both states: a
// service without a provider and, after Init, one with the scripted provider. Init only sets the
// pointer and does not call the provider's own Init, so "Init" does not turn up in own.calls.
class TestAdService final : public AdServiceBase {
  SF_TYPE(TestAdService)
  void Init() override { provider = &own; }
  // The hook by which the base service reaches its provider; a null result is the "not
  // initialized" case.
  IAdProvider* Provider() override { return provider; }
  ScriptedProvider own;
  IAdProvider* provider = nullptr;
};

// Has no effect until a test registers it, so one test can cover the time before and after ads are
// removed.
class AdsRemoved final : public eng::Object, public IRemoveAdsStatus {
  SF_TYPE(AdsRemoved)
  bool IsRemoveAds() override { return true; }
};

namespace {

// Runs each test in a new world with the recorder as its analytics service, so whatever the ad
// code tracks can be read back from events.
class AdContractTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    // The reset has to come before the registration, so that the recorder goes into the state the
    // test will use.
    ServiceLocator::ResetStatics(world());
    IFirebaseTracking::Register(world(), &events);
  }
  // Returns a component on which Init has not been called by the test, so it still has no
  // provider. Tests that want one call Init themselves.
  TestAdService& Service() { return CreateObject("Ads").AddComponent<TestAdService>(); }
  // Takes the first parameter of each event, which is action_name for "ad_track". An event without
  // parameters gives its name instead, which avoids reading past the end.
  std::vector<std::string> Actions() const {
    std::vector<std::string> out;
    for (const auto& e : events.events) out.push_back(e.size() > 1 ? e[1] : e[0]);
    return out;
  }
  EventRecorder events;
};

// The first five seconds count as a closed window too: 3.0 is dropped and 5.0 goes out. The next
// window starts at the last report sent, so 9.9 (4.9 s later) is dropped and 10.0 (exactly 5 s
// later) is sent.
TEST_F(AdContractTest, NotReadyReportsAreThrottledToOnePerFiveSecondsOfGameTime) {
  struct Row {
    float frameDelta;  // stepped once to reach the time
    float at;
    bool sent;
  };
  // The clock starts at 0; a quarter second is exact in binary, so these times are reached
  // exactly, and 9.9 and 10.0 within a rounding of the float clock.
  SetFrameDelta(0.25f);
  const Row rows[] = {
      {0.25f, 3.0f, false}, {0.25f, 5.0f, true}, {0.15f, 9.9f, false}, {0.1f, 10.0f, true}};
  // A report can add one or two events, so a row counts as sent when the list has grown at all,
  // not when it has grown by one.
  std::size_t sentSoFar = 0;
  for (const Row& row : rows) {
    // Quarter-second steps go as near to the row's time as they can without passing it, and the
    // row's own delta covers the rest. From 5.0 they stop at 9.75 and one step of 0.15 gives 9.9;
    // from there a quarter would overshoot 10.0, so a single step of 0.1 is taken.
    SetFrameDelta(0.25f);
    while (eng::Time::time(world()) + 0.25f <= row.at + 1e-4f) Step();
    SetFrameDelta(row.frameDelta);
    while (eng::Time::time(world()) < row.at - 1e-4f) Step();
    ASSERT_NEAR(eng::Time::time(world()), row.at, 1e-4f);
    AdStatic::RaiseAdShowFailNotReady(world(), "FA_Die", EAdFormat::Interstitial);
    const bool sent = events.events.size() > sentSoFar;
    EXPECT_EQ(sent, row.sent) << "report at " << row.at << " s";
    sentSoFar = events.events.size();
  }
  // Two reports make three events. The first finds no open opportunity and only opens one; the
  // second closes that one with show_fail and opens the next.
  EXPECT_THAT(Actions(), ElementsAre("action_name=\"opportunity\"", "action_name=\"show_fail\"",
                                     "action_name=\"opportunity\""));
}

TEST_F(AdContractTest, WhilePausedTheThrottleWaitsForGameTimeNotRealTime) {
  SetFrameDelta(0.25f);
  // Six seconds is past the closed first window, so the report below goes out.
  StepSeconds(6);
  AdStatic::RaiseAdShowFailNotReady(world(), "RW_REVIVE", EAdFormat::RewardedVideo);
  ASSERT_EQ(events.events.size(), 1u);
  eng::Time::SetTimeScale(world(), 0);
  // With a time scale of 0 the game clock stays at 6 s, the moment of the last report, however
  // many frames are run.
  StepSeconds(30);
  AdStatic::RaiseAdShowFailNotReady(world(), "RW_REVIVE", EAdFormat::RewardedVideo);
  EXPECT_EQ(events.events.size(), 1u) << "30 s of real time while paused is no game time";
  eng::Time::SetTimeScale(world(), 1);
  // Game time is now about 11.25 s, more than five after the report at 6 s. This report adds
  // show_fail and a new opportunity, which brings the count from one to three.
  StepSeconds(5.25f);
  AdStatic::RaiseAdShowFailNotReady(world(), "RW_REVIVE", EAdFormat::RewardedVideo);
  EXPECT_EQ(events.events.size(), 3u);
}

TEST_F(AdContractTest, NotReadyReportsOpenThenCloseOpportunitiesWithFixedParameterLists) {
  SetFrameDelta(0.25f);
  StepSeconds(5.25f);
  AdStatic::RaiseAdShowFailNotReady(world(), "FA_Die", EAdFormat::Interstitial);
  ASSERT_EQ(events.events.size(), 1u);
  // The id is new on each run, so it is read from the shared map of open opportunities and
  // compared with what was sent. The call to at() throws if no opportunity is open for the format.
  const std::string firstId = AdTrack::OptMap(world()).at(EAdFormat::Interstitial).ID;
  // This is the text form of a UUID, with groups of 8, 4, 4, 4 and 12 characters and four hyphens.
  // The third group starts at index 8 + 1 + 4 + 1 = 14 and its first digit is the version; 4 means
  // a random UUID.
  ASSERT_EQ(firstId.size(), 36u);
  EXPECT_EQ(firstId[14], '4') << firstId;
  // The opening event names no placement; that appears only in the show_fail event.
  EXPECT_THAT(events.events[0],
              ElementsAre("ad_track", "action_name=\"opportunity\"", "ad_format=\"interstitial\"",
                          "opportunity_id=\"" + firstId + "\"", "status_internet=\"1\""));
  StepSeconds(5.25f);
  AdStatic::RaiseAdShowFailNotReady(world(), "FA_CompleteMission", EAdFormat::Interstitial);
  ASSERT_EQ(events.events.size(), 3u);
  // The failure carries the id opened by the first report but the placement of the second, so the
  // two events can be joined by id.
  EXPECT_THAT(events.events[1],
              ElementsAre("ad_track", "action_name=\"show_fail\"", "ad_format=\"interstitial\"",
                          "placement=\"FA_CompleteMission\"", "opportunity_id=\"" + firstId + "\"",
                          "network_error_info=\"not_ready\"", "mediation_error_info=\"not_ready\"",
                          "status_internet=\"1\""));
  const std::string secondId = AdTrack::OptMap(world()).at(EAdFormat::Interstitial).ID;
  EXPECT_NE(secondId, firstId);
  // Index 3 is the id: the event name, action_name and ad_format come before it.
  EXPECT_EQ(events.events[2][3], "opportunity_id=\"" + secondId + "\"");
}

TEST_F(AdContractTest, AdTrackSendsOnlyFilledFieldsInItsOrderAndSaysWhenOffline) {
  // Takes the simulated network offline, which must turn status_internet from "1" into "0".
  platform::ServiceHub::Of(world()).SetScenario(
      platform::ParseServiceScenario({{"network", {{"online", false}}}}, "test"));
  TrackingScript_AdTrack e(world());
  e.action_name = TrackingScript_AdTrack::ACTION_NAME::load_success;
  // The key "attempt" is added twice on purpose. The later value wins, the key is sent once, and
  // the repeat is logged as an error.
  e.AddAdInfo(EAdFormat::RewardedVideo, "rw-1", "RW_GACHA_FREE", EAdPlatform::Admob, "Vungle")
      .AddBidPrice(0.25)
      .AddWaterfallName("main")
      .AddAdditionalInfo("attempt", "1")
      .AddAdditionalInfo("attempt", "2")
      .AddAdditionalInfo("reason", "boot");
  // Set after the bid price but expected before it in the event: the order comes from the event
  // type, not from the order in which the fields were filled.
  e.value = 0.5;
  e.Track();
  ASSERT_EQ(events.events.size(), 1u);
  EXPECT_THAT(
      events.events[0],
      ElementsAre("ad_track", "action_name=\"load_success\"", "ad_format=\"rewarded_video\"",
                  "ad_platform=\"Admob\"", "ad_unit_id=\"rw-1\"", "ad_network=\"Vungle\"",
                  "placement=\"RW_GACHA_FREE\"", "status_internet=\"0\"", "value=0.500000",
                  "bid_price=0.250000", "waterfall_name=\"main\"", "attempt=\"2\"",
                  "reason=\"boot\""));
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Error),
              ElementsAre("Additional info already contains key: attempt"));
}

// Of three success calls only the middle one sends anything: the first finds no opportunity and
// the last finds one already reported.
TEST_F(AdContractTest, OpportunitySuccessIsReportedOncePerOpportunity) {
  AdTrack::OpportunitySuccess(world(), EAdFormat::Banner);  // none open: nothing
  AdTrack::StartOpportunity(world(), EAdFormat::Banner);
  AdTrack::OpportunitySuccess(world(), EAdFormat::Banner);
  AdTrack::OpportunitySuccess(world(), EAdFormat::Banner);
  EXPECT_THAT(Actions(), ElementsAre("action_name=\"opportunity\"", "action_name=\"sdk_success\""));
  EXPECT_EQ(events.events[1][2], "ad_format=\"banner\"");
}

TEST_F(AdContractTest, InterstitialWithoutProviderOrWithAdsRemovedClosesOnceAndReturnsFalse) {
  TestAdService& ads = Service();
  int closed = 0;
  // Init has not been called, so there is no provider to close the ad later. The service must run
  // the callback itself, at once, or a game waiting for the close would stay stuck.
  EXPECT_FALSE(ads.ShowInterstitial("FA_StartMission", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(AdStatic::GetAdsPosition(world()), "FA_StartMission")
      << "recorded before the provider test";
  EXPECT_FALSE(ads.IsInterstitialReady());
  EXPECT_FALSE(ads.IsBannerShowing());
  // The reward must not be given, but the placement is still recorded; the check for "RW_REVIVE"
  // further down depends on this call.
  ads.ShowRewardedVideo("RW_REVIVE", [] { ADD_FAILURE() << "no provider, no reward"; });
  ads.ShowBanner();
  ads.HideBanner();
  ads.DestroyBanner();
  // Seven calls were made without a provider and only three may warn. The comparison is exact, so
  // a further warning from a readiness query, for example, would fail here.
  EXPECT_EQ(LinesAt(log(), eng::LogLevel::Warning),
            std::vector<std::string>(3, "Ad provider is not initialized."));

  // From here on there is a provider and ads are removed, so the refusal below can only come from
  // the removed-ads status.
  AdsRemoved removed;
  IRemoveAdsStatus::Register(world(), &removed);
  ads.Init();
  EXPECT_FALSE(ads.ShowInterstitial("FA_Die", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 2);
  EXPECT_EQ(AdStatic::GetAdsPosition(world()), "RW_REVIVE")
      << "a removed-ads request is not recorded";
  // The provider's list holds this call alone, which also proves that the interstitial above never
  // reached it.
  ads.ShowRewardedVideo("RW_SHOP_FREE", {});
  EXPECT_THAT(ads.own.calls, ElementsAre("ShowRewardedVideo")) << "rewarded videos still show";
}

TEST_F(AdContractTest, WithAProviderTheServiceRecordsThePlacementAndHandsOver) {
  TestAdService& ads = Service();
  ads.Init();
  int closed = 0;
  EXPECT_TRUE(ads.ShowInterstitial("FA_CloseMenu", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 0) << "the close callback waits for the ad";
  // Plays the end of the ad. The callback given to the service must be reached through whatever
  // the provider was handed, and run once.
  ads.own.held();
  EXPECT_EQ(closed, 1);
  ads.ShowRewardedVideo("RW_REVIVE", {});
  ads.ShowBanner();
  EXPECT_THAT(ads.own.calls, ElementsAre("ShowInterstitial", "ShowRewardedVideo", "ShowBanner"));
  EXPECT_EQ(AdStatic::GetAdsPosition(world()), "RW_REVIVE") << "kept after the ad has closed";
  AdStatic::SetCurrentAdPosition(world(), "banner-spot", EAdFormat::Banner);
  EXPECT_EQ(AdStatic::GetAdsPosition(world()), "");
  ASSERT_TRUE(IAdService::Exist(world()));
  // No test code registered the component, so it must have done so itself. The cast brings both
  // sides to the interface type, because the interface part of an object need not share the
  // object's address.
  EXPECT_EQ(IAdService::Global(world()), static_cast<IAdService*>(&ads))
      << "registered when it woke";
}

TEST(AdFormatTest, TrackingTextsOfEveryFormat) {
  struct Row {
    EAdFormat format;
    const char* text;
  };
  // These texts go into tracking events and are not always the enumerator's name: AppOpen is
  // "open_ad". The cast value shows that a number without a text of its own gives "unknown", as
  // None does.
  const Row rows[] = {{EAdFormat::Interstitial, "interstitial"},
                      {EAdFormat::RewardedVideo, "rewarded_video"},
                      {EAdFormat::Banner, "banner"},
                      {EAdFormat::AppOpen, "open_ad"},
                      {EAdFormat::None, "unknown"},
                      {static_cast<EAdFormat>(7), "unknown"}};
  for (const Row& row : rows) {
    EXPECT_EQ(EAdFormatExtension::ToTrackingString(row.format), row.text) << row.text;
  }
  // A different conversion from the tracking text: it keeps the enumerator's spelling.
  EXPECT_EQ(EAdFormatName(EAdFormat::RewardedVideo), "RewardedVideo");
}

TEST_F(AdContractTest, ProviderPropertyIsTheSnakeCaseNameAndNeedsAnAnalyticsService) {
  // Both calls send a property and the last value stays current. The name gets an underscore at
  // each inner capital and goes to lower case: MaxBidfloorSuper becomes max_bidfloor_super.
  AdStatic::SetAdProvider(world(), EAdProvider::MaxBidfloorSuper);
  AdStatic::SetAdProvider(world(), EAdProvider::Default);
  EXPECT_THAT(events.properties,
              ElementsAre("ad_provider=max_bidfloor_super", "ad_provider=default"));
  EXPECT_EQ(AdStatic::Current(world()).CurrentAdProvider, EAdProvider::Default);
}

// A fixture of its own, because AdContractTest registers the recorder before every test.
class AdContractWithoutAnalyticsTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { ServiceLocator::ResetStatics(world()); }
};

// The missing analytics service costs only the property: the provider is stored all the same and a
// single error is logged.
TEST_F(AdContractWithoutAnalyticsTest, ProviderIsStillSetAndTheMissingServiceIsSaid) {
  AdStatic::SetAdProvider(world(), EAdProvider::Admob);
  EXPECT_EQ(AdStatic::Current(world()).CurrentAdProvider, EAdProvider::Admob);
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Error),
              ElementsAre("FirebaseTracking is not initialized"));
}

TEST_F(AdContractTest, MissingStatusServicesAndAssetsMeanTheDefaultsSilently) {
  // Nothing has been written to this folder yet, so every asset lookup below finds nothing.
  AssetDir assets;
  assets.Use(world());
  EXPECT_FALSE(RemoveAdsStatus::IsRemoveAds(world()));
  EXPECT_TRUE(AdLoadPermission::CanLoadInterstitial(world()));
  EXPECT_TRUE(AdLoadPermission::CanLoadRewarded(world()));
  EXPECT_THAT(AdsTestDevicesProvider::TestDevices(world()), IsEmpty());
  // Having neither service nor asset is a normal setup, so it may not leave a line at either
  // level.
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Error), IsEmpty());
  EXPECT_THAT(LinesAt(log(), eng::LogLevel::Info), IsEmpty());
  assets.Write("ads/AdsTestDevicesProvider.json",
               R"({ "type": "Quarlo.AdsTestDevicesProvider", "name": "AdsTestDevicesProvider",
                    "fields": { "testDevices": ["gaid-1", "gaid-2"] } })");
  // Used again after the file is written. The query that gave an empty list before must now return
  // both ids in the file's order.
  assets.Use(world());
  EXPECT_THAT(AdsTestDevicesProvider::TestDevices(world()), ElementsAre("gaid-1", "gaid-2"));
}

}  // namespace
}  // namespace quarlo::test

// The registrations stand outside the namespaces, so each type is written with its full name,
// together with the service interface it implements.
SF_REGISTER(quarlo::test::EventRecorder, "Tests.Ads.EventRecorder", SF_BASES(),
            SF_INTERFACES(quarlo::IFirebaseTracking));
SF_REGISTER(quarlo::test::TestAdService, "Tests.Ads.TestAdService", SF_BASES(quarlo::AdServiceBase),
            SF_INTERFACES(quarlo::IAdService));
SF_REGISTER(quarlo::test::AdsRemoved, "Tests.Ads.AdsRemoved", SF_BASES(),
            SF_INTERFACES(quarlo::IRemoveAdsStatus));
