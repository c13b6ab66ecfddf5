/*
 * Starts the insight and mediation services for one world and serves the game's ad requests from
 * two full-screen loaders and a banner. Control runs in two stages: Init reads the settings,
 * subscribes and starts mediation, and the mediation event then enters OnSdkInitialized, which
 * creates the loaders and the banner. A set _bannerMax marks the second stage as done. The loaders
 * live on objects of the world and are reached through references that may be empty, while the
 * banner is owned here.
 */
#include "sdk/ads/ad_nefta_provider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/services/insights_backend.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/ads/ad_event_bus_raiser.h"
#include "sdk/ads/ad_fullscreen_showing_state.h"
#include "sdk/ads/ad_revenue_tracking.h"
#include "sdk/core/ads/ad_events.h"
#include "sdk/core/ads/ads_test_devices_provider.h"
#include "sdk/core/ads/remove_ads_status.h"
#include "sdk/core/events/event_bus.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {
namespace {

// A loader on an object of its own that survives scene loads.
template <class TLoader>
TLoader& CreateLoader(eng::World& world, const char* objectName, const AdUnitNefta& units) {
  eng::GameObject& object = world.CreateGameObject(objectName);
  world.DontDestroyOnLoad(object);
  TLoader& loader = object.AddComponent<TLoader>();
  // The units are passed after AddComponent because the component has to exist first; the loader
  // stays owned by its game object, so callers keep only a reference.
  loader.Init(units);
  return loader;
}

}  // namespace

// The subscription captures this, so it has to be removed before the provider is gone. Without a
// token Init never subscribed, and without a hub there is no list left to remove from.
AdNeftaProvider::~AdNeftaProvider() {
  if (!initializedToken_) return;
  if (platform::ServiceHub* hub = world_->FindService<platform::ServiceHub>()) {
    hub->mediation().sdkInitialized.Remove(*initializedToken_);
  }
}

// Joins with bare commas: interstitial ids i1 and i2 with rewarded ids r1 and r2 give
// "i1,i2,r1,r2". An empty id still leaves its comma, as in "i1,,r1,r2".
std::string AdNeftaProvider::DisabledB2bAdUnitIds(const AdConfigNefta& config) {
  const AdUnitNefta& inter = config.Interstitial();
  const AdUnitNefta& rewarded = config.Rewarded();
  return inter.DynamicId + "," + inter.DefaultId + "," + rewarded.DynamicId + "," +
         rewarded.DefaultId;
}

void AdNeftaProvider::Init() {
  config_ = AdConfigNefta::Instance(*world_);
  if (!config_) {
    // Without application id and ad units there is nothing to start: every request stays
    // answered as not ready for the run.
    eng::Log::Error("Ads are off for this run: the settings asset AdConfigNefta is missing");
    return;
  }
  platform::ServiceHub& services = LocalServices(*world_);
  services.insights().EnableLogging(true);
  services.insights().Init(config_->AppId(), /*sendAdEvents=*/true, /*simulateAds=*/false);

  // The showing state and the two callback listeners are created before InitializeSdk, so they are
  // in place by the time mediation starts reporting.
  AdFullscreenShowingState& showing = AdFullscreenShowingState::Create(*world_);
  IAdFullScreenShowingState::Register(*world_, &showing);
  AdRevenueTracking::Create(*world_);
  AdEventBusRaiser::Create(*world_);

  platform::MediationBackend& mediation = services.mediation();
  // Subscribed before InitializeSdk, so that a report raised during that call is not missed. The
  // token is kept for the destructor.
  initializedToken_ = mediation.sdkInitialized.Add([this] { OnSdkInitialized(); });
  mediation.SetTestDeviceAdvertisingIdentifiers(AdsTestDevicesProvider::TestDevices(*world_));
  mediation.SetVerboseLogging(true);
  mediation.SetExtraParameter("disable_b2b_ad_unit_ids", DisabledB2bAdUnitIds(*config_));
  mediation.SetHasUserConsent(config_->hasUserConsent);
  mediation.SetDoNotSell(config_->doNotSell);
  mediation.InitializeSdk();
}

void AdNeftaProvider::OnSdkInitialized() {
  if (_bannerMax) return;  // the service reports once; a second report changes nothing
  _interstitial =
      &CreateLoader<InterstitialNefta>(*world_, "Interstitial", config_->Interstitial());
  _rewardedVideo = &CreateLoader<RewardVideoNefta>(*world_, "Rewarded Video", config_->Rewarded());
  _bannerMax = std::make_unique<BannerMax>(*world_);
  _bannerMax->Init(config_->Banner());
  // The optional tells three cases apart: empty when nobody asked, true for show and false for
  // hide. ShowBanner followed by HideBanner before this point leaves false, so only Hide runs.
  if (earlyBannerRequest_) {
    if (*earlyBannerRequest_) {
      _bannerMax->Show();
    } else {
      _bannerMax->Hide();
    }
    earlyBannerRequest_.reset();
  }
  // Raised last, so that listeners find both loaders and the banner in place and the remembered
  // request applied.
  EventBus<MaxInitializedEvent>::Raise(*world_, {});
}

bool AdNeftaProvider::IsRemoveAds() const { return RemoveAdsStatus::IsRemoveAds(*world_); }

bool AdNeftaProvider::IsInterstitialReady() {
  InterstitialNefta* loader = _interstitial.Get();
  return loader && loader->IsReady();
}

// When ads are removed or none is ready, onClose runs before this returns false, so a caller that
// continues the game from onClose is not left waiting. Otherwise the action moves into the
// callback data and the loader's answer is returned.
bool AdNeftaProvider::ShowInterstitial(std::function<void()> onClose) {
  if (IsRemoveAds() || !IsInterstitialReady()) {
    if (onClose) onClose();
    return false;
  }
  auto data = std::make_shared<InterstitialCallbackData>();
  data->OnClose = std::move(onClose);
  return _interstitial->Show(std::move(data));
}

bool AdNeftaProvider::IsRewardedVideoReady() {
  RewardVideoNefta* loader = _rewardedVideo.Get();
  return loader && loader->IsReady();
}

// Without a ready video onReceive is dropped, not run, since running it would grant the reward for
// no ad. The remove-ads status is not consulted here, unlike in ShowInterstitial.
void AdNeftaProvider::ShowRewardedVideo(std::function<void()> onReceive) {
  if (!IsRewardedVideoReady()) return;
  auto data = std::make_shared<RewardVideoCallbackData>();
  data->OnReceived = std::move(onReceive);
  _rewardedVideo->Show(std::move(data));
}

bool AdNeftaProvider::IsBannerShowing() { return _bannerMax && _bannerMax->IsBannerShowing(); }

void AdNeftaProvider::ShowBanner() {
  if (_bannerMax) {
    _bannerMax->Show();
  } else {
    earlyBannerRequest_ = true;
  }
}

void AdNeftaProvider::HideBanner() {
  if (_bannerMax) {
    _bannerMax->Hide();
  } else {
    earlyBannerRequest_ = false;
  }
}

void AdNeftaProvider::DestroyBanner() {
  if (_bannerMax) _bannerMax->DestroyBanner();
}

}  // namespace quarlo::advertisement::max
