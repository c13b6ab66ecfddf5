/*
 * Keeps one mediation banner in step with the last visibility the game asked for. Init subscribes
 * to the load and revenue reports and then creates the banner; Show and Hide store the request and
 * apply it, and each load report applies it again. What was asked for and what is known to be on
 * screen are held in two separate optionals, where empty means not asked yet and not reported yet.
 * Init has to come first, since the other calls use the BannerId it stores.
 */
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

platform::MediationBackend& Mediation(eng::World& world) {
  return LocalServices(world).mediation();
}

}  // namespace

BannerMax::~BannerMax() {
  // The services go after the objects of their world; without them there is nothing to leave.
  if (!world_->FindService<platform::ServiceHub>()) return;
  // The subscribed handlers capture this, so they must be gone before the object is.
  for (const auto& unsubscribe : unsubscribe_) unsubscribe();
}

void BannerMax::Init(const std::string& bannerId) {
  BannerId = bannerId;
  platform::MediationCallbacks& callbacks =
      Mediation(*world_).callbacks(platform::MediationFormat::Banner);
  const eng::EventToken loaded =
      callbacks.loaded.Add([this](const std::string& id, const AdInfo&) { OnBannerLoaded(id); });
  const eng::EventToken paid = callbacks.revenuePaid.Add(
      [this](const std::string& id, const AdInfo&) { OnBannerDisplayed(id); });
  // The lambda keeps a reference to the service's callbacks, which is valid only while the
  // services exist; the destructor checks for them before running it.
  unsubscribe_.push_back([&callbacks, loaded, paid] {
    callbacks.loaded.Remove(loaded);
    callbacks.revenuePaid.Remove(paid);
  });
  // Creation comes after the subscriptions, so the handlers are in place for the first load
  // report.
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
  Mediation(*world_).DestroyBanner(BannerId);
  // Back to empty rather than false, so a banner created later again counts as not showing until
  // its own revenue report arrives.
  _isBannerShowing.reset();
  _initialized = false;
}

void BannerMax::CreateBanner() {
  if (_initialized) return;
  _initialized = true;
  if (RemoveAdsStatus::IsRemoveAds(*world_)) return;
  eng::Log::Info("CreateBannerNormal");
  Mediation(*world_).CreateBanner(BannerId, kPosition);
  Mediation(*world_).SetAdExtraParameter(platform::MediationFormat::Banner, BannerId,
                                         "adaptive_banner", "true");
}

void BannerMax::ApplyRequestedVisibility() {
  // No request yet counts as a request to hide.
  if (_flagBannerShow.value_or(false)) {
    ReallyShow();
  } else {
    ReallyHide();
  }
}

void BannerMax::ReallyShow() {
  if (RemoveAdsStatus::IsRemoveAds(*world_)) return;
  if (!_initialized) CreateBanner();
  Mediation(*world_).ShowBanner(BannerId);
  // Tests whether the optional holds a value, not whether it is true: empty stays empty, while a
  // false left by an earlier hide becomes true.
  if (_isBannerShowing) _isBannerShowing = true;
}

void BannerMax::ReallyHide() {
  // Hiding has no check for removed ads, so a banner created before they were removed can still be
  // taken off the screen.
  Mediation(*world_).HideBanner(BannerId);
  if (_isBannerShowing) _isBannerShowing = false;
}

void BannerMax::OnBannerLoaded(const std::string& adUnitId) {
  // The reports cover the whole banner format, so those for other units are dropped by id.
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
