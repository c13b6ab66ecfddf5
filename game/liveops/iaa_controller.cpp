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

void IAAController::OnDestroy() {
  eng::ReleaseInstance(world(), *this);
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

void IAAController::ShowInterstitialAds(std::function<void()> actionDone,
                                        const std::string& position, bool) {
  quarlo::IAdService* service =
      quarlo::IAdService::Exist() ? quarlo::IAdService::Global() : nullptr;
  if (!service || !service->IsInterstitialReady()) {
    if (actionDone) actionDone();
    return;
  }
  service->ShowInterstitial(position, std::move(actionDone));
}

}  // namespace game

SF_REGISTER(game::IAAController, "Game.IAAController", SF_BASES(eng::Component));
