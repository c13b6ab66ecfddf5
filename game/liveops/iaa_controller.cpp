#include "game/liveops/iaa_controller.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "sdk/core/ads/i_ad_service.h"

namespace game {

eng::Ref<IAAController>& IAAController::Slot() {
  static eng::Ref<IAAController> slot;
  return slot;
}

void IAAController::Awake() {
  if (IAAController* live = Slot().Get(); live && live != this) {
    world().Destroy(gameObject());
    return;
  }
  Slot() = this;
  world().DontDestroyOnLoad(gameObject());
}

void IAAController::OnDestroy() {
  if (Slot().Get() == this) Slot().Reset();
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
