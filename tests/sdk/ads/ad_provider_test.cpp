// The mediated ad provider behind the game's ad service: what it tells the two services at
// start-up and in which order, what it answers before mediation is ready, the loaders and the
// banner it creates then, and the banner requests the game makes before the banner exists.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/data/assets.h"
#include "sdk/ads/quarlo_ad_nefta.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/events/event_binding.h"
#include "sdk/core/events/event_bus.h"
#include "tests/sdk/ads/ads_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace quarlo::advertisement::max::test {
namespace {

using ::testing::ElementsAre;

// Builds the settings asset as text. The ids differ between formats, between default and dynamic,
// and between the platforms ("I1" against "iosI1"), so a field read from the wrong place shows up
// as a wrong id in the checks.
std::string ConfigJson(bool consent, bool doNotSell) {
  return std::string(R"({ "type": "Quarlo.Advertisement.Max.AdConfigNefta", "name": "AdConfigNefta",
    "fields": { "appIdAndroid": "app-android", "appIdIos": "app-ios",
      "interstitialAndroid": { "DefaultId": "I2", "DynamicId": "I1" },
      "rewardedAndroid": { "DefaultId": "R2", "DynamicId": "R1" },
      "bannerAndroid": "B1",
      "interstitialIos": { "DefaultId": "iosI2", "DynamicId": "iosI1" },
      "rewardedIos": { "DefaultId": "iosR2", "DynamicId": "iosR1" },
      "bannerIos": "iosB1", "hasUserConsent": )") +
         (consent ? "true" : "false") + R"(, "doNotSell": )" + (doNotSell ? "true" : "false") +
         " } }";
}

class AdProviderTest : public AdsFixture {
 protected:
  // The base fixture is set up first. Each test then starts with consent given and do-not-sell
  // off, unless it writes its own settings before calling Init.
  void SetUp() override {
    AdsFixture::SetUp();
    WriteConfig(true, false);
  }
  // A second call rewrites the same file and sets the directory again, so it replaces the first
  // settings as long as it comes before the service's Init.
  void WriteConfig(bool consent, bool doNotSell) {
    data_.Write("assets/ad_config_nefta.json", ConfigJson(consent, doNotSell));
    eng::Assets::SetDataDir(world(), data_.path());
  }
  // Adds the component to a new object but does not call Init, which leaves a test free to
  // register listeners first. Each call makes another service, so call it once per test.
  QuarloAd_Nefta& Service() { return CreateObject("Ads").AddComponent<QuarloAd_Nefta>(); }
  // Reads the journal, one JSON object per line, and keeps the call names of one service in order.
  // The order between calls of two different services is therefore not visible in the result.
  std::vector<std::string> CallNames(std::string_view service) {
    std::vector<std::string> out;
    for (const std::string& line : hub().journal().lines()) {
      const nlohmann::json j = nlohmann::json::parse(line);
      if (j["service"] == service) out.push_back(j["call"].get<std::string>());
    }
    return out;
  }

  // A member, so the directory lasts as long as the fixture and the asset file can still be read
  // during later steps.
  eng::test::TempDataDir data_;
};

TEST_F(AdProviderTest, StartsBothServicesInOrderAndTellsMediationTheUnitsAndThePrivacyAnswers) {
  // The delay of one second, with no step taken, keeps mediation from becoming ready. The lists
  // below therefore hold just what Init sends before it returns.
  UseScenario({{"mediation", {{"init_delay", 1.0}}}});
  QuarloAd_Nefta& service = Service();
  service.Init();
  EXPECT_THAT(CallNames("insights"), ElementsAre("enable_logging", "init"));
  const auto init = Calls("insights", "init");
  EXPECT_EQ(init[0]["app_id"], "app-android");
  EXPECT_EQ(init[0]["send_ad_events"], true);
  EXPECT_EQ(init[0]["simulate_ads"], false);
  // initialize_sdk comes last: the test devices, the extra parameter and both privacy answers have
  // to reach mediation before it starts.
  EXPECT_THAT(CallNames("mediation"),
              ElementsAre("set_test_devices", "set_verbose_logging", "set_extra_parameter",
                          "set_has_user_consent", "set_do_not_sell", "initialize_sdk"));
  const auto extra = Calls("mediation", "set_extra_parameter");
  EXPECT_EQ(extra[0]["key"], "disable_b2b_ad_unit_ids");
  // Interstitials come before rewarded units, and within each format the dynamic id comes before
  // the default one: I1 is the interstitial's DynamicId and I2 its DefaultId. The banner's B1 is
  // not in the list.
  EXPECT_EQ(extra[0]["value"], "I1,I2,R1,R2");
  EXPECT_EQ(Calls("mediation", "set_verbose_logging")[0]["on"], true);
  EXPECT_TRUE(Calls("mediation", "set_test_devices")[0]["ids"].empty());
  EXPECT_EQ(IAdService::Global(world()), &service);
}

struct PrivacyCase {
  bool consent;
  bool doNotSell;
  friend void PrintTo(const PrivacyCase& c, std::ostream* out) {
    *out << "consent " << c.consent << ", do not sell " << c.doNotSell;
  }
};

class AdProviderPrivacyTest : public AdProviderTest,
                              public ::testing::WithParamInterface<PrivacyCase> {};

TEST_P(AdProviderPrivacyTest, ThePrivacyAnswersComeFromTheSettingsAsset) {
  // Replaces the settings written by SetUp. It has to run before Init, which sends the answers to
  // mediation.
  WriteConfig(GetParam().consent, GetParam().doNotSell);
  Service().Init();
  EXPECT_EQ(Calls("mediation", "set_has_user_consent")[0]["consent"], GetParam().consent);
  EXPECT_EQ(Calls("mediation", "set_do_not_sell")[0]["do_not_sell"], GetParam().doNotSell);
}

// The two mixed cases would expose swapped fields, which {false, false} alone could not. That
// third case shows that refusing consent does not by itself turn do-not-sell on.
INSTANTIATE_TEST_SUITE_P(Answers, AdProviderPrivacyTest,
                         ::testing::Values(PrivacyCase{true, false}, PrivacyCase{false, true},
                                           PrivacyCase{false, false}));

TEST_F(AdProviderTest, BeforeMediationIsReadyRequestsAreAnsweredAsNotReady) {
  UseScenario({{"mediation", {{"init_delay", 2.0}}}});
  QuarloAd_Nefta& service = Service();
  service.Init();
  // One second into a two-second initialisation, so mediation has been asked to start but has not
  // yet answered.
  StepSeconds(1.0f);
  EXPECT_FALSE(service.IsInterstitialReady());
  EXPECT_FALSE(service.IsRewardedVideoReady());
  EXPECT_FALSE(service.IsBannerShowing());
  int closed = 0;
  // A refused interstitial returns false and still runs the continuation, so a caller waiting for
  // it can go on. A refused rewarded video, below, must not run its callback, since that would
  // grant the reward.
  EXPECT_FALSE(service.ShowInterstitial("FA_Die", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 1) << "the continuation runs before the call returns";
  int rewarded = 0;
  service.ShowRewardedVideo("RW_REVIVE", [&rewarded] { ++rewarded; });
  // Ten more seconds go well past the end of initialisation. A request that had been queued would
  // have been shown by then, so this proves that early requests are dropped.
  StepSeconds(10.0f);
  EXPECT_EQ(rewarded, 0);
  EXPECT_TRUE(Calls("mediation", "show").empty());
}

TEST_F(AdProviderTest, WhenMediationIsReadyTheLoadersSurviveSceneLoadsAndTheBannerIsCreated) {
  UseScenario({{"mediation", {{"init_delay", 0.5}}}});
  int initialised = 0;
  auto binding =
      std::make_shared<EventBinding<MaxInitializedEvent>>([&initialised] { ++initialised; });
  // Registered before Init so that the event cannot be missed. The count must end at exactly one.
  EventBus<MaxInitializedEvent>::Register(world(), binding);
  QuarloAd_Nefta& service = Service();
  service.Init();
  // The loader objects do not exist yet: they are created when mediation reports that it is ready,
  // here after half a second.
  EXPECT_EQ(world().Find("Interstitial"), nullptr);
  StepSeconds(1.0f);
  EXPECT_EQ(initialised, 1);
  for (const char* name : {"Interstitial", "Rewarded Video"}) {
    eng::GameObject* object = world().Find(name);
    ASSERT_NE(object, nullptr) << name;
    // Compares scene addresses, not names: the loader must sit in the world's persistent scene
    // itself, which is what keeps it across scene loads.
    EXPECT_EQ(&object->scene(), &world().persistentScene()) << name;
  }
  AdNeftaProvider* provider = service.NeftaProvider();
  ASSERT_NE(provider->Interstitial(), nullptr);
  // The dynamic id is checked on one loader and the default id on the other. Both come from the
  // Android half of the settings.
  EXPECT_EQ(provider->Interstitial()->DynamicAdUnitId(), "I1");
  EXPECT_EQ(provider->RewardedVideo()->DefaultAdUnitId(), "R2");
  const auto banner = Calls("mediation", "create_banner");
  ASSERT_EQ(banner.size(), 1u);
  EXPECT_EQ(banner[0]["ad_unit_id"], "B1");
  EXPECT_EQ(banner[0]["position"], "BottomCenter");
  EXPECT_EQ(mediation().AdExtraParameter("B1", "adaptive_banner"), "true");
  // The test never asks for a load, so becoming ready shows that the loader starts one by itself.
  EXPECT_TRUE(RunUntil([&service] { return service.IsInterstitialReady(); }));
  int closed = 0;
  EXPECT_TRUE(service.ShowInterstitial("FA_CompleteMission", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 0) << "it runs when the ad is hidden";
  EXPECT_TRUE(RunUntil([&closed] { return closed > 0; }, 2000));
  // Two further seconds give a repeated hidden report time to arrive; the continuation must still
  // have run only once.
  StepSeconds(2.0f);
  EXPECT_EQ(closed, 1);
}

TEST_F(AdProviderTest, WithoutTheSettingsAssetNothingStartsAndRequestsStayNotReady) {
  // SetUp has already pointed the assets at a directory with settings, so they are reset before
  // switching to one without.
  eng::Assets::Reset(world());
  eng::test::TempDataDir empty;
  // The directory holds a valid asset of another type, so what is tested is the absence of the
  // settings and not an empty directory.
  empty.Write("assets/other.json", R"({ "type": "Quarlo.AdsTestDevicesProvider",
                                        "name": "AdsTestDevicesProvider", "fields": {} })");
  eng::Assets::SetDataDir(world(), empty.path());
  QuarloAd_Nefta& service = Service();
  service.Init();
  StepSeconds(3.0f);
  // The whole journal is empty: neither the insights service nor mediation has received a single
  // call. The show request below still gets the usual not-ready answer, and the log names the
  // asset that was not found.
  EXPECT_TRUE(hub().journal().lines().empty());
  int closed = 0;
  EXPECT_FALSE(service.ShowInterstitial("FA_Die", [&closed] { ++closed; }));
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(log().Contains("AdConfigNefta"));
}

// The game's banner requests made while mediation starts, and what the banner does once it
// exists and has loaded.
struct EarlyBannerCase {
  // Also used as the test name's suffix, so it must be unique among the cases and hold only
  // letters, digits or underscores.
  const char* name;
  std::vector<bool> requests;  // true show, false hide, in order, before mediation is ready
  bool visible;                // on screen after the banner has loaded
  friend void PrintTo(const EarlyBannerCase& c, std::ostream* out) { *out << c.name; }
};

class EarlyBannerTest : public AdProviderTest,
                        public ::testing::WithParamInterface<EarlyBannerCase> {};

TEST_P(EarlyBannerTest, TheLastRequestMadeBeforeTheBannerExistsIsApplied) {
  UseScenario({{"mediation", {{"init_delay", 1.0}, {"banner", {{"latency", 0.5}}}}}});
  QuarloAd_Nefta& service = Service();
  service.Init();
  for (bool show : GetParam().requests) {
    if (show) {
      service.ShowBanner();
    } else {
      service.HideBanner();
    }
  }
  // The banner is created at about 1.0 seconds and loaded at about 1.5, so three seconds cover
  // both. The requests above were made at time zero, before there was a banner to act on.
  StepSeconds(3.0f);
  // One banner is created whatever was requested, even with no request or only a hide; the
  // requests decide just its visibility.
  EXPECT_EQ(Calls("mediation", "create_banner").size(), 1u);
  EXPECT_EQ(mediation().bannerVisible(), GetParam().visible);
  EXPECT_EQ(service.IsBannerShowing(), GetParam().visible)
      << "a shown banner has been paid for by now";
}

// The last two cases make the same requests in opposite order. HideThenShow, {false, true}, ends
// visible and ShowThenHide does not, so the last request decides and not the first or the number
// of shows.
INSTANTIATE_TEST_SUITE_P(Requests, EarlyBannerTest,
                         ::testing::Values(EarlyBannerCase{"None", {}, false},
                                           EarlyBannerCase{"Show", {true}, true},
                                           EarlyBannerCase{"Hide", {false}, false},
                                           EarlyBannerCase{"ShowThenHide", {true, false}, false},
                                           EarlyBannerCase{"HideThenShow", {false, true}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdProviderTest, TheBannerReportsShowingOnlyFromItsFirstPaidImpression) {
  UseScenario({{"mediation", {{"init_delay", 0.2}, {"banner", {{"latency", 1.0}}}}}});
  QuarloAd_Nefta& service = Service();
  service.Init();
  // At 0.5 seconds mediation is ready (0.2) and the banner exists, but its load runs until about
  // 1.2. The show request falls in that gap.
  StepSeconds(0.5f);
  service.ShowBanner();
  EXPECT_EQ(Calls("mediation", "show_banner").size(), 1u) << "asked at once, before it loads";
  EXPECT_FALSE(service.IsBannerShowing());
  // Now at 2.0 seconds, past the load and the first paid impression.
  StepSeconds(1.5f);
  EXPECT_EQ(Calls("mediation", "show_banner").size(), 2u) << "and again when it loads";
  EXPECT_TRUE(service.IsBannerShowing());
  service.HideBanner();
  EXPECT_FALSE(service.IsBannerShowing());
  EXPECT_FALSE(mediation().bannerVisible());
  // No step is taken before the check: the earlier paid impression is remembered through a hide,
  // so the same banner reports showing at once.
  service.ShowBanner();
  EXPECT_TRUE(service.IsBannerShowing());
  // Destroying also forgets the paid impression. The next show has to create a second banner,
  // which reports showing only once it has been paid for itself.
  service.DestroyBanner();
  EXPECT_FALSE(service.IsBannerShowing());
  service.ShowBanner();
  EXPECT_EQ(Calls("mediation", "create_banner").size(), 2u) << "a show after a destroy makes one";
  EXPECT_FALSE(service.IsBannerShowing()) << "until the new banner's first paid impression";
}

}  // namespace
}  // namespace quarlo::advertisement::max::test
