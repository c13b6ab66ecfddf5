#include "sdk/ads/banner_max.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "platform/services/mediation_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/ads/ad_info.h"
#include "sdk/core/ads/remove_ads_status.h"
#include "sdk/core/runner/local_services.h"

namespace quarlo::advertisement::max {
namespace {

platform::MediationBackend& Mediation() { return LocalServices().mediation(); }

bool IsRemoveAds() { return RemoveAdsStatus::IsRemoveAds(); }

}  // namespace

BannerMax::~BannerMax() {
  // The services go after the objects of their world; without them there is nothing to leave.
  eng::World* world = eng::World::CurrentOrNull();
  if (!world || !world->FindService<platform::ServiceHub>()) return;
  for (const auto& unsubscribe : unsubscribe_) unsubscribe();
}

void BannerMax::Init(const std::string& bannerId) {
  BannerId = bannerId;
  platform::MediationCallbacks& callbacks =
      Mediation().callbacks(platform::MediationFormat::Banner);
  const eng::EventToken loaded =
      callbacks.loaded.Add([this](const std::string& id, const AdInfo&) { OnBannerLoaded(id); });
  const eng::EventToken paid = callbacks.revenuePaid.Add(
      [this](const std::string& id, const AdInfo&) { OnBannerDisplayed(id); });
  unsubscribe_.push_back([&callbacks, loaded, paid] {
    callbacks.loaded.Remove(loaded);
    callbacks.revenuePaid.Remove(paid);
  });
  CreateBanner();
}

void BannerMax::Show() {
  _flagBannerShow = true;
  ApplyRequestedVisibility();
}

void BannerMax::Hide() {
  _flagBannerShow = false;
  ApplyRequestedVisibility();
}

void BannerMax::DestroyBanner() {
  Mediation().DestroyBanner(BannerId);
  _isBannerShowing.reset();
  _initialized = false;
}

void BannerMax::CreateBanner() {
  if (_initialized) return;
  _initialized = true;
  if (IsRemoveAds()) return;
  eng::Log::Info("CreateBannerNormal");
  Mediation().CreateBanner(BannerId, kPosition);
  Mediation().SetAdExtraParameter(platform::MediationFormat::Banner, BannerId, "adaptive_banner",
                                  "true");
}

void BannerMax::ApplyRequestedVisibility() {
  if (_flagBannerShow.value_or(false)) {
    ReallyShow();
  } else {
    ReallyHide();
  }
}

void BannerMax::ReallyShow() {
  if (IsRemoveAds()) return;
  if (!_initialized) CreateBanner();
  Mediation().ShowBanner(BannerId);
  if (_isBannerShowing) _isBannerShowing = true;
}

void BannerMax::ReallyHide() {
  Mediation().HideBanner(BannerId);
  if (_isBannerShowing) _isBannerShowing = false;
}

void BannerMax::OnBannerLoaded(const std::string& adUnitId) {
  if (adUnitId != BannerId) return;
  eng::Log::Info("OnBannerLoaded");
  ApplyRequestedVisibility();
}

void BannerMax::OnBannerDisplayed(const std::string& adUnitId) {
  if (adUnitId != BannerId) return;
  eng::Log::Info("OnBannerDisplayed");
  _isBannerShowing = true;
}

}  // namespace quarlo::advertisement::max
