#include "game/liveops/iaa_controller.h"

#include <charconv>
#include <cmath>

#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/liveops/analytics_records.h"
#include "game/liveops/login_day_count.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/tracker.h"
#include "platform/services/analytics_backend.h"
#include "platform/services/toast.h"
#include "sdk/ads/ad_callback.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/ads/i_ad_service.h"
#include "sdk/core/events/event_bus.h"
#include "sdk/core/runner/local_services.h"

namespace game {
namespace {

using eng::Prefs;
using quarlo::EAdFormat;

// The registered ad service, or none (quietly: a run without ads is a set-up the game allows).
quarlo::IAdService* AdService(eng::World& world) {
  return quarlo::IAdService::Exist(world) ? quarlo::IAdService::Global(world) : nullptr;
}

// The first bin whose upper bound is above value, or -1 when value is at or past the last one.
template <std::size_t N>
int FirstBinAbove(const std::array<float, N>& bounds, float value) {
  for (std::size_t i = 0; i < N; ++i) {
    if (value < bounds[i]) return static_cast<int>(i);
  }
  return -1;
}

// The float's shortest text that reads back as the same float, in plain decimals ("0.0004").
std::string FloatText(float value) {
  char text[64];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

IAAController* IAAController::Instance(const eng::World& world) {
  return eng::CurrentInstance<IAAController>(world);
}

void IAAController::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<IAAController>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  quarlo::IFirebaseTracking::Register(world(), this);
  world().DontDestroyOnLoad(gameObject());
}

void IAAController::Start() {
  // The handlers hold the controller by reference, so a report after it is gone does nothing.
  const eng::Ref<IAAController> self(this);
  _adImpressionEventEventBinding =
      std::make_shared<quarlo::EventBinding<quarlo::AdImpressionEvent>>(
          [self](const quarlo::AdImpressionEvent& e) {
            if (IAAController* c = self.Get()) c->OnAdImpressionEventEvent(e);
          });
  _adPaidEventEventBinding = std::make_shared<quarlo::EventBinding<quarlo::AdPaidEvent>>(
      [self](const quarlo::AdPaidEvent& e) {
        if (IAAController* c = self.Get()) c->OnAdRevenuePaidEvent(e);
      });
  quarlo::EventBus<quarlo::AdImpressionEvent>::Register(world(), _adImpressionEventEventBinding);
  quarlo::EventBus<quarlo::AdPaidEvent>::Register(world(), _adPaidEventEventBinding);

  // A rewarded video tells its reward, but not its caller that it ended without one: the ad
  // package's reports of a hidden or failed video do.
  using quarlo::advertisement::max::AdCallback;
  const auto ended = [self](EAdFormat format) {
    IAAController* c = self.Get();
    if (c && format == EAdFormat::RewardedVideo) c->OnRewardedVideoEnded();
  };
  AdCallback::RegisterOnAdHiddenEvent(world(), AdCallback::ANY_ID,
                                      [ended](EAdFormat format, const auto&) { ended(format); });
  AdCallback::RegisterOnAdDisplayFailedEvent(
      world(), AdCallback::ANY_ID,
      [ended](EAdFormat format, const auto&, const auto&) { ended(format); });

  if (quarlo::IAdService* ads = AdService(world())) {
    ads->Init();
  } else {
    eng::Log::Warning("No ad service is registered: ads are off for this run");
  }
}

void IAAController::OnApplicationPause(bool paused) {
  if (!paused) IsAdsShowing = false;
}

void IAAController::OnDestroy() { eng::ReleaseInstance(world(), *this); }

// --- interstitials ---

void IAAController::ShowInterstitialAds(std::function<void()> actionDone,
                                        const std::string& position, bool ignore_ads_interval) {
  if (!doneAdsInterval && !ignore_ads_interval) {
    if (actionDone) actionDone();
    return;
  }
  quarlo::IAdService* ads = AdService(world());
  if (!ads || !ads->IsInterstitialReady()) {
    // The caller resumes first; the report comes after, and the gate stays as it was.
    if (actionDone) actionDone();
    quarlo::AdStatic::RaiseAdShowFailNotReady(world(), position, EAdFormat::Interstitial);
    return;
  }
  doneAdsInterval = false;
  IsAdsShowing = true;
  if (!StartRoutine(IEShowAdInter(std::move(actionDone), position))) {
    // Refused (the controller's object is off): nothing will show, so nothing holds the gate.
    doneAdsInterval = true;
  }
}

eng::Routine IAAController::IEShowAdInter(std::function<void()> actionDone, std::string position) {
  if (eng::GameObject* shield = loadingAdsShield.Get()) shield->SetActive(true);
  const eng::Ref<IAAController> self(this);
  std::function<void()> done = [self, actionDone = std::move(actionDone)] {
    if (actionDone) actionDone();
    if (IAAController* c = self.Get()) c->InstantHideAdsBreak();
  };
  co_await eng::RealSeconds{waitForAdsBreak};
  SetAdsInterval();
  if (quarlo::IAdService* ads = AdService(world())) {
    // The service runs the close callback exactly once, shown or not.
    ads->ShowInterstitial(position, std::move(done));
  } else {
    done();
  }
}

void IAAController::InstantHideAdsBreak() {
  if (eng::GameObject* shield = loadingAdsShield.Get()) shield->SetActive(false);
}

void IAAController::SetAdsInterval() {
  doneAdsInterval = false;
  // The interval counts from the latest show: an earlier one still running must not open the
  // gate before it.
  StopRoutine(interval_);
  interval_ = StartRoutine(WaitEndAdsInterval());
}

eng::Routine IAAController::WaitEndAdsInterval() {
  const RemoteConfigControl* remote = RemoteConfigControl::instance(world());
  const int seconds = remote ? remote->ads_interval : RemoteConfigControl::kBuiltInAdsInterval;
  co_await eng::RealSeconds{static_cast<float>(seconds)};
  doneAdsInterval = true;
  interval_ = {};
}

// --- rewarded videos ---

void IAAController::ShowRewardAds(std::function<void()> actionDone, const std::string& position,
                                  std::function<void()> notEarned) {
  quarlo::IAdService* ads = AdService(world());
  if (ads && ads->IsRewardedVideoReady()) {
    // The ad package keeps one callback per format: a request still on show is replaced.
    EndRewardRequest(std::exchange(rewardOnShow_, nullptr), false);
    auto request = std::make_shared<RewardRequest>();
    request->earned = std::move(actionDone);
    request->notEarned = std::move(notEarned);
    rewardOnShow_ = request;
    IsAdsShowing = true;
    ads->ShowRewardedVideo(position, [request] { EndRewardRequest(request, true); });
    return;
  }
  Message(kRewardNotReadyToast);
  quarlo::AdStatic::RaiseAdShowFailNotReady(world(), position, EAdFormat::RewardedVideo);
  if (notEarned) notEarned();
}

void IAAController::OnRewardedVideoEnded() {
  EndRewardRequest(std::exchange(rewardOnShow_, nullptr), false);
}

void IAAController::EndRewardRequest(const std::shared_ptr<RewardRequest>& request, bool earned) {
  if (!request || request->ended) return;
  request->ended = true;
  const std::function<void()>& then = earned ? request->earned : request->notEarned;
  if (then) then();
}

void IAAController::Message(const std::string& text) {
  quarlo::LocalServices(world()).toast().Show(text, /*durationCode=*/0);
}

void IAAController::OnAdImpressionEventEvent(const quarlo::AdImpressionEvent& adImpressionEvent) {
  if (adImpressionEvent.Format == EAdFormat::RewardedVideo) IsViewRewardAds = true;
}

// --- banner and the rest ---

void IAAController::ShowBanner() {
  quarlo::IAdService* ads = AdService(world());
  const bool showing = ads && ads->IsBannerShowing();
  eng::Log::Error(std::string("Show banner : ") + (showing ? "True" : "False"));
  if (ads && !showing) ads->ShowBanner();
}

void IAAController::HideBanner() {
  if (quarlo::IAdService* ads = AdService(world())) ads->HideBanner();
}

void IAAController::ShowOpenAds(std::function<void()> actionDone, const std::string& position) {
  (void)position;
  if (actionDone) actionDone();
}

// --- revenue ---

void IAAController::OnAdRevenuePaidEvent(const quarlo::AdPaidEvent& adPaidEvent) {
  const float revenue = static_cast<float>(adPaidEvent.Revenue);
  if (!std::isfinite(revenue)) {
    // One such report would make every stored total unreadable from then on.
    eng::Log::Warning("A paid impression without a finite revenue is not counted");
    return;
  }
  std::lock_guard guard(revenueLock_);
  Prefs::SetFloat(world(), kTotalRevenueKey,
                  Prefs::GetFloat(world(), kTotalRevenueKey, 0) + revenue);

  float cache = Prefs::GetFloat(world(), kThresholdCacheKey, 0) + revenue;
  if (cache >= Prefs::GetFloat(world(), kThresholdKey, kDefaultThreshold)) {
    quarlo::LocalServices(world()).analytics().LogEvent(
        "ad_revenue_with_threshold",
        {{"currency", std::string("usd")}, {"value", static_cast<double>(cache)}});
    cache = 0;
  }
  Prefs::SetFloat(world(), kThresholdCacheKey, cache);

  if (LoginDayCount(world()) > kLastLoginDayOfWindow) return;

  bool isNew = false;
  TrackingLTV7D record = ReadRecord(revenue, isNew);

  // Ladder 1. A lifetime value past the last bound stays in the last bin, which then fires
  // every last step of further revenue; without this the most valuable players would leave the
  // ladder for good the moment they passed it.
  const auto& t1 = min_ltv_d7_threshold;
  const int last = static_cast<int>(t1.size()) - 1;
  if (isNew) {
    const int bin = FirstBinAbove(t1, revenue);
    record.revenue_bin = bin < 0 ? last : bin;
  } else if (record.ltv7d > t1[record.revenue_bin] && record.revenue_bin != last) {
    const int bin = FirstBinAbove(t1, record.ltv7d);
    record.revenue_bin = bin < 0 ? last : bin;
  }
  const float step1 = Incremental_Value[record.revenue_bin];
  if (record.incremental_value >= step1) {
    record.incremental_value = 0;
    LogValueEvent("ad_incremental", step1);
  }

  // Ladder 2.
  const auto& t2 = min_ltv_d7_threshold2;
  const auto& i2 = Incremental_Value2;
  if (record.ltv7d >= t2.back()) {
    if (record.incremental_value2 >= i2.back()) {
      record.incremental_value2 = 0;
      LogValueEvent("ad_incremental", i2.back());
    }
  } else if (const int bin = FirstBinAbove(t2, record.ltv7d); bin >= 0) {
    if (record.incremental_value2 >= i2[bin]) {
      record.incremental_value2 = 0;
      LogValueEvent("ad_incremental_" + std::to_string(bin + 1), i2[bin]);
    }
  }

  Analytics::USER_PROPERTIES property;
  property.user_properties = Analytics::USER_PROPERTIES_TYPE::monet_ads;
  property.value = FloatText(record.ltv7d);
  Analytics::Tracker::SetUserProperties(world(), property);

  Prefs::SetString(world(), TrackingLTV7D::kKey, record.ToJson());
}

TrackingLTV7D IAAController::ReadRecord(float revenue, bool& isNew) {
  if (Prefs::HasKey(world(), TrackingLTV7D::kKey)) {
    const std::string text = Prefs::GetString(world(), TrackingLTV7D::kKey);
    if (std::optional<TrackingLTV7D> stored =
            TrackingLTV7D::FromJson(text, static_cast<int>(min_ltv_d7_threshold.size()))) {
      stored->ltv7d += revenue;
      stored->incremental_value += revenue;
      stored->incremental_value2 += revenue;
      isNew = false;
      return *stored;
    }
    if (!warnedUnreadableRecord_) {
      warnedUnreadableRecord_ = true;
      eng::Log::Warning(std::string("The stored ad revenue record \"") + TrackingLTV7D::kKey +
                        "\" cannot be read and starts anew: " + text);
    }
  }
  isNew = true;
  return TrackingLTV7D{revenue, revenue, revenue, 0};
}

void IAAController::LogValueEvent(std::string_view name, float value) {
  quarlo::LocalServices(world()).analytics().LogEvent(name,
                                                      {{"value", static_cast<double>(value)}});
}

// --- the analytics service ---

void IAAController::LogEvent(std::string_view eventName,
                             const std::vector<quarlo::TrackingParameter>& parameters) {
  quarlo::LocalServices(world()).analytics().LogEvent(eventName, parameters);
}

void IAAController::SetUserProperty(std::string_view propertyName, std::string_view propertyValue) {
  quarlo::LocalServices(world()).analytics().SetUserProperty(propertyName, propertyValue);
}

}  // namespace game

SF_REGISTER(game::IAAController, "Game.IAAController", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::IFirebaseTracking));
