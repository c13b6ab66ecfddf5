// The automatic interstitial, the no-ads displays and the shop packs, over the shipped ad service
// and the local mediation service where an ad is shown.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/foundation/items/currency_items.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/remote_config_control.h"
#include "game/player/input/input_manager.h"
#include "game/ui/ads/active_when_no_ads.h"
#include "game/ui/ads/constants.h"
#include "game/ui/ads/iap_pack.h"
#include "game/ui/ads/interval_inter_ad.h"
#include "game/ui/ads/no_ads_quick_access.h"
#include "game/ui/menu/shop_tab.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/ads/quarlo_ad_nefta.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/runner/local_services.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// An interstitial that is always ready and whose close is never reported.
class SilentAds : public eng::Object, public quarlo::IAdService {
  SF_TYPE(SilentAds)
 public:
  int shown = 0;
  void Init() override {}
  bool IsInterstitialReady() override { return true; }
  bool ShowInterstitial(const std::string&, std::function<void()>) override {
    ++shown;
    return true;
  }
  bool IsRewardedVideoReady() override { return false; }
  void ShowRewardedVideo(const std::string&, std::function<void()>) override {}
  bool IsBannerShowing() override { return false; }
  void ShowBanner() override {}
  void HideBanner() override {}
  void DestroyBanner() override {}
};

class TimedInterstitialTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    SetFrameDelta(0.05f);
    input = &CreateObject("Input").AddComponent<InputManager>();
  }

  // The live-operations object of the loading scene, with the shipped ad service unless told.
  IAAController& LiveOps(bool withAdService = true) {
    eng::GameObject& liveOps = CreateObject("LiveOps");
    remote = &liveOps.AddComponent<RemoteConfigControl>();
    if (withAdService) liveOps.AddComponent<quarlo::advertisement::max::QuarloAd_Nefta>();
    IAAController& ads = liveOps.AddComponent<IAAController>();
    // Remote configuration has its cached values in place by then; the tests set theirs after.
    StepSeconds(2);
    return ads;
  }

  IntervalInterAd& Timed(eng::GameObject* parent = nullptr) {
    eng::GameObject& object = CreateObject("IntervalInterAd", parent);
    panel = &CreateObject("PausePanel", canvas);
    panel->SetActive(false);
    IntervalInterAd& timed = object.AddComponent<IntervalInterAd>();
    timed.pausePanel = panel;
    return timed;
  }

  bool Stopped() const { return panel->activeSelf() && input->disableInput; }

  InputManager* input = nullptr;
  RemoteConfigControl* remote = nullptr;
  eng::GameObject* panel = nullptr;
};

// The interval counts played time only: 20 s of pause in the middle of it do not count. Then the
// game stops, the ad is asked for 2 s of real time later, and the game goes on when it closes.
TEST_F(TimedInterstitialTest, ComesAfterTheIntervalOfPlayedTimeAndResumesWhenTheAdCloses) {
  LiveOps();
  remote->autoInterInterval = 10;
  IntervalInterAd& timed = Timed();
  ASSERT_TRUE(
      RunUntil([this] { return quarlo::IAdService::Global(world())->IsInterstitialReady(); }, 200));
  const float start = timed.timer;
  StepSeconds(6 - start);
  time->pause = true;
  StepSeconds(20);
  time->pause = false;
  StepSeconds(3.8f);
  EXPECT_FALSE(panel->activeSelf());
  ASSERT_TRUE(RunUntil([this] { return panel->activeSelf(); }, 8));
  EXPECT_TRUE(Stopped());
  const float stoppedAt = eng::Time::unscaledTime(world());
  Step();
  EXPECT_EQ(eng::Time::timeScale(world()), 0.0f);

  ASSERT_TRUE(RunUntil(
      [this] { return quarlo::AdStatic::GetAdsPosition(world()) == "FA_AutoInter"; }, 100));
  // Two seconds of panel, then the controller's half-second shield.
  EXPECT_NEAR(eng::Time::unscaledTime(world()) - stoppedAt, 2.5f, 0.15f);
  EXPECT_TRUE(Stopped());
  ASSERT_TRUE(RunUntil([this] { return !panel->activeSelf(); }, 200));
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(time->expectedTimeScale, 1.0f);
  EXPECT_EQ(timed.timer, 0.0f);
  Step();
  EXPECT_EQ(eng::Time::timeScale(world()), 1.0f);
}

// Declined by the controller (its interval still runs): the game goes on right after the panel.
TEST_F(TimedInterstitialTest, ADeclinedAdEndsThePauseAfterThePanel) {
  IAAController& ads = LiveOps();
  remote->autoInterInterval = 1;
  ads.SetAdsInterval();
  Timed();
  ASSERT_TRUE(RunUntil([this] { return panel->activeSelf(); }, 100));
  const float stoppedAt = eng::Time::unscaledTime(world());
  ASSERT_TRUE(RunUntil([this] { return !panel->activeSelf(); }, 100));
  EXPECT_NEAR(eng::Time::unscaledTime(world()) - stoppedAt, 2.0f, 0.1f);
  EXPECT_FALSE(input->disableInput);
}

// A close that never comes: the game goes on once the margin has passed, with one warning.
TEST_F(TimedInterstitialTest, AnAdWhoseCloseNeverComesStillEndsThePause) {
  SilentAds silent;
  quarlo::IAdService::Register(world(), &silent);
  LiveOps(/*withAdService=*/false);
  remote->autoInterInterval = 1;
  Timed();
  ASSERT_TRUE(RunUntil([this] { return panel->activeSelf(); }, 100));
  ASSERT_TRUE(RunUntil([&silent] { return silent.shown == 1; }, 100));
  const float askedAt = eng::Time::unscaledTime(world());
  ASSERT_TRUE(RunUntil([this] { return !panel->activeSelf(); }, 400));
  EXPECT_NEAR(eng::Time::unscaledTime(world()) - askedAt, IntervalInterAd::kCloseMargin, 0.6f);
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(time->expectedTimeScale, 1.0f);
  EXPECT_TRUE(log().Contains("close was never reported"));
}

// In the window the ad stays up until the player closes it: however long that takes, the game
// behind it stays stopped, and goes on when the ad closes.
TEST_F(TimedInterstitialTest, AnAdLeftOpenByThePlayerKeepsTheGameStopped) {
  platform::MediationBackend& mediation = quarlo::LocalServices(world()).mediation();
  mediation.SetClosedByPlayer(true);
  LiveOps();
  remote->autoInterInterval = 1;
  Timed();
  ASSERT_TRUE(RunUntil([&mediation] { return mediation.shownAd().has_value(); }, 200));
  remote->autoInterInterval = 1000;  // no second one while this one is up
  const float length = mediation.shownAd()->length;
  StepSeconds(length + 4 * IntervalInterAd::kCloseMargin);
  ASSERT_TRUE(mediation.shownAd().has_value());
  EXPECT_TRUE(Stopped());
  EXPECT_FALSE(log().Contains("close was never reported"));

  mediation.CloseShownAd();
  ASSERT_TRUE(RunUntil([this] { return !panel->activeSelf(); }, 100));
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(time->expectedTimeScale, 1.0f);
  EXPECT_FALSE(log().Contains("close was never reported"));
  mediation.SetClosedByPlayer(false);
}

// A panel that hides the HUD (the hero menu, a mission's result) may open during the break, or
// the break's object may go: the game comes back at once rather than standing still behind a
// routine that was cut short, and once shown again the breaks go on coming.
TEST_F(TimedInterstitialTest, HiddenOrRemovedDuringTheBreakItGivesTheGameBack) {
  struct Case {
    const char* name;
    bool whileTheAdIsUp;  // else during the panel's two seconds, before the ad is asked for
    bool removed;         // else hidden with the HUD, and shown again
  };
  const Case cases[] = {
      {"hidden during the panel", false, false},
      {"hidden while the ad is up", true, false},
      {"removed during the panel", false, true},
      {"removed while the ad is up", true, true},
  };
  platform::MediationBackend& mediation = quarlo::LocalServices(world()).mediation();
  mediation.SetClosedByPlayer(true);  // the ad stays up until the case is over
  LiveOps();
  remote->ads_interval = 0;  // each case's ad is shown, however soon after the last one
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    remote->autoInterInterval = 1;
    eng::GameObject& hud = CreateObject("HUD");
    IntervalInterAd& timed = Timed(&hud);
    ASSERT_TRUE(RunUntil([this] { return panel->activeSelf(); }, 100));
    if (c.whileTheAdIsUp) {
      ASSERT_TRUE(RunUntil([&mediation] { return mediation.shownAd().has_value(); }, 200));
    }
    ASSERT_TRUE(Stopped());
    if (c.removed) {
      world().DestroyImmediate(hud);
    } else {
      hud.SetActive(false);
    }
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(input->disableInput);
    EXPECT_EQ(time->expectedTimeScale, 1.0f);
    Step();
    EXPECT_EQ(eng::Time::timeScale(world()), 1.0f);
    if (mediation.shownAd()) mediation.CloseShownAd();
    StepSeconds(1);
    if (!c.removed) {
      EXPECT_FALSE(timed.pausing());
      hud.SetActive(true);
      EXPECT_TRUE(RunUntil([this] { return panel->activeSelf(); }, 100))
          << "no break comes after the one that was cut short";
      hud.SetActive(false);
      world().DestroyImmediate(hud);
    }
    world().DestroyImmediate(*panel);
    StepSeconds(1);
  }
  mediation.SetClosedByPlayer(false);
}

TEST_F(TimedInterstitialTest, OwningNoAdsRemovesItBeforeItStarts) {
  LiveOps();
  remote->autoInterInterval = 1;
  IntervalInterAd& timed = Timed();
  timed.timer = 5;  // past the interval
  user->noAds = true;
  const eng::Ref<IntervalInterAd> ref(&timed);
  Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(input->disableInput);
}

// --- the no-ads displays ---

TEST_F(TimedInterstitialTest, NoAdsDisplaysFollowTheFlagAndTheOfferFreesLockedInput) {
  eng::GameObject& done = CreateObject("DonePanel", canvas);
  CreateObject("Displays").AddComponent<ActiveWhenNoAds>().donePanel = &done;
  Step();
  EXPECT_FALSE(done.activeSelf());
  EXPECT_FALSE(Constants::NoAds(world()));
  user->noAds = true;
  Step();
  EXPECT_TRUE(done.activeSelf());
  EXPECT_TRUE(Constants::NoAds(world()));

  input->disableInput = true;
  eng::GameObject& offer = CreateObject("NoAdsOffer", canvas);
  offer.SetActive(false);
  NoAdsQuickAccess& quick = offer.AddComponent<NoAdsQuickAccess>();
  offer.SetActive(true);
  EXPECT_TRUE(quick.inputStateStart);
  EXPECT_FALSE(input->disableInput);
}

// --- shop packs ---

class ShopPackTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    CreateObject("Ads").AddComponent<IAAController>();
    quarlo::IAdService::Register(world(), &ads);
  }

  // A pack in a section of the hero menu's shop tab.
  IAPPack& Pack(int freeCount) {
    eng::GameObject& shopObject = CreateObject("ShopTab", canvas);
    shopObject.AddComponent<eng::RectTransform>();
    success = &CreateObject("Success", &shopObject);
    success->SetActive(false);
    shopObject.AddComponent<ShopTab>().successPanel = success;
    eng::GameObject& section = CreateObject("Packs", &shopObject);
    eng::GameObject& packObject = CreateObject("Pack", &section);
    packObject.AddComponent<eng::RectTransform>();
    eng::GameObject& buttonObject = CreateObject("FreeButton", &packObject);
    buttonObject.AddComponent<eng::RectTransform>();
    button = &buttonObject.AddComponent<eng::Button>();
    eng::GameObject& labelObject = CreateObject("Label", &buttonObject);
    labelObject.AddComponent<eng::RectTransform>();
    label = &labelObject.AddComponent<eng::Text>();
    label->SetText("Claim");
    IAPPack& pack = packObject.AddComponent<IAPPack>();
    pack.item = eng::Assets::Load<CashItem>(world(), "ItemCash500");
    pack.packName = "CashPack";
    pack.freeText = label;
    pack.freeCount = freeCount;
    return pack;
  }

  std::size_t Purchases() {
    std::size_t count = 0;
    for (const std::string& line : platform::ServiceHub::Of(world()).journal().lines()) {
      if (line.find("\"name\":\"Purchase_CashPack\"") != std::string::npos) ++count;
    }
    return count;
  }

  FakeAds ads;
  eng::Button* button = nullptr;
  eng::Text* label = nullptr;
  eng::GameObject* success = nullptr;
};

// Three free claims a day, counted under the pack's name and the day; the next day starts anew.
TEST_F(ShopPackTest, FreeClaimsAreCountedPerDay) {
  IAPPack& pack = Pack(3);
  Step();
  EXPECT_EQ(label->text(), "Free (3/3)");
  pack.PurchaseRW();
  EXPECT_TRUE(success->activeSelf());
  pack.PurchaseRW();
  Step();
  EXPECT_EQ(label->text(), "Free (1/3)");
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(user->cash(), 1000);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "CashPack12/27/2026 12:00:00 AM", 0), 2);
  pack.PurchaseRW();
  Step();
  EXPECT_EQ(label->text(), "Free (0/3)");
  EXPECT_FALSE(button->interactable());
  EXPECT_EQ(ads.rewardedAt, std::vector<std::string>(3, "RW_SHOP_FREE"));
  EXPECT_EQ(Purchases(), 3u);

  SetLocalTime("2026-12-28T09:00:00");
  Step();
  EXPECT_EQ(label->text(), "Free (3/3)");
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(eng::Prefs::GetInt(world(), "CashPack12/27/2026 12:00:00 AM", 0), 3);  // left in place
}

// A video closed early grants nothing and uses no claim; the attempt is still counted.
TEST_F(ShopPackTest, AnUnwatchedVideoUsesNoClaim) {
  IAPPack& pack = Pack(2);
  ads.earns = false;
  pack.PurchaseRW();
  Step();
  EXPECT_EQ(label->text(), "Free (2/2)");
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(Purchases(), 1u);
  EXPECT_FALSE(success->activeSelf());
}

TEST_F(ShopPackTest, WithoutFreeClaimsTheLabelAndButtonAreLeftAlone) {
  Pack(0);
  button->SetInteractable(false);
  Step(3);
  EXPECT_EQ(label->text(), "Claim");
  EXPECT_FALSE(button->interactable());
}

struct CashCase {
  const char* name;
  int cash;
  int price;
  int cashAfter;  // the pack adds 500 when it is paid for
  bool paid;
};

class ShopPackCashTest : public ShopPackTest, public ::testing::WithParamInterface<CashCase> {};

TEST_P(ShopPackCashTest, BuyingForCashPaysOnlyAPricePaid) {
  IAPPack& pack = Pack(0);
  user->AddCash(GetParam().cash);
  pack.PurchaseCash(GetParam().price);
  EXPECT_EQ(user->cash(), GetParam().cashAfter);
  EXPECT_EQ(success->activeSelf(), GetParam().paid);
  EXPECT_EQ(Purchases(), 1u);  // the attempt is counted whatever happens
}

INSTANTIATE_TEST_SUITE_P(Prices, ShopPackCashTest,
                         ::testing::Values(CashCase{"enough", 300, 200, 600, true},
                                           CashCase{"exactly", 200, 200, 500, true},
                                           CashCase{"short", 199, 200, 199, false},
                                           CashCase{"free", 0, 0, 500, true},
                                           CashCase{"negative_price", 100, -500, 100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::SilentAds, "Test.SilentAds", SF_BASES(), SF_INTERFACES(quarlo::IAdService));
