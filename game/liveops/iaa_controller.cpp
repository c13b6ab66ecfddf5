#include "game/liveops/iaa_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/ads/i_ad_service.h"

namespace game {

void IAAController::Awake() {
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<IAAController>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  world().DontDestroyOnLoad(gameObject());
}

void IAAController::Start() {
  if (quarlo::IAdService::Exist()) {
    quarlo::IAdService::Global()->Init();
  } else {
    eng::Log::Warning("No ad service is registered: ads are off for this run");
  }
}

void IAAController::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void IAAController::ShowInterstitialAds(std::function<void()> actionDone,
                                        const std::string& position, bool ignoreAdsInterval) {
  (void)ignoreAdsInterval;  // no pacing yet: nothing is shown that an interval could hold back
  if (quarlo::IAdService::Exist()) {
    // The service runs the continuation exactly once, shown or not.
    quarlo::IAdService::Global()->ShowInterstitial(position, std::move(actionDone));
    return;
  }
  if (actionDone) actionDone();
}

void IAAController::ShowRewardAds(std::function<void()> actionDone, const std::string& position,
                                  std::function<void()> notEarned) {
  if (quarlo::IAdService::Exist() && quarlo::IAdService::Global()->IsRewardedVideoReady()) {
    quarlo::IAdService::Global()->ShowRewardedVideo(position, std::move(actionDone));
    return;
  }
  eng::Log::Info("Failed to load Reward Ad! (" + position + ")");
  if (notEarned) notEarned();
}

void IAAController::ShowBanner() {
  eng::Log::Error(std::string("Show banner : ") + (bannerShowing_ ? "True" : "False"));
  if (bannerShowing_) return;
  bannerShowing_ = true;
  if (quarlo::IAdService::Exist()) quarlo::IAdService::Global()->ShowBanner();
}

void IAAController::HideBanner() {
  bannerShowing_ = false;
  if (quarlo::IAdService::Exist()) quarlo::IAdService::Global()->HideBanner();
}

}  // namespace game

SF_REGISTER(game::IAAController, "Game.IAAController", SF_BASES(eng::Component));
