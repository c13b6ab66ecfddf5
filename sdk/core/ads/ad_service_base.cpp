/*
 * Stands between the game and an ad provider that may not exist yet. Awake registers the service,
 * while a concrete class creates the provider in Init, so each call asks Provider() again and
 * copes with null. Show requests record their placement first and then pass the callback on to the
 * provider.
 */
#include "sdk/core/ads/ad_service_base.h"

#include "engine/core/log.h"
#include "sdk/core/ads/ad_static.h"
#include "sdk/core/ads/remove_ads_status.h"

SF_REGISTER(quarlo::AdServiceBase, "Quarlo.AdServiceBase", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::IAdService));

namespace quarlo {

void AdServiceBase::Awake() { IAdService::Register(world(), this); }

bool AdServiceBase::IsInterstitialReady() {
  IAdProvider* provider = Provider();
  return provider && provider->IsInterstitialReady();
}

bool AdServiceBase::ShowInterstitial(const std::string& placement, std::function<void()> onClose) {
  if (RemoveAdsStatus::IsRemoveAds(world())) {
    // The callback still runs when no ad can be shown, so a caller that continues its flow in
    // onClose does not get stuck.
    if (onClose) onClose();
    return false;
  }
  // The placement has to be current before the provider starts the show, because the impression
  // event reports the placement current at display.
  AdStatic::SetCurrentAdPosition(world(), placement, EAdFormat::Interstitial);
  IAdProvider* provider = Provider();
  if (!provider) {
    if (onClose) onClose();
    return false;
  }
  // The callback is handed over here, and from this point running it is the provider's task.
  return provider->ShowInterstitial(std::move(onClose));
}

bool AdServiceBase::IsRewardedVideoReady() {
  IAdProvider* provider = Provider();
  return provider && provider->IsRewardedVideoReady();
}

void AdServiceBase::ShowRewardedVideo(const std::string& placement,
                                      std::function<void()> onReceive) {
  AdStatic::SetCurrentAdPosition(world(), placement, EAdFormat::RewardedVideo);
  // Without a provider onReceive is dropped without running, unlike onClose above, so no reward is
  // given for an ad that was not shown.
  if (IAdProvider* provider = Provider()) provider->ShowRewardedVideo(std::move(onReceive));
}

bool AdServiceBase::IsBannerShowing() {
  IAdProvider* provider = Provider();
  return provider && provider->IsBannerShowing();
}

// Shared by the three banner commands so that each logs the same warning; IsBannerShowing asks
// Provider() directly and stays silent.
IAdProvider* AdServiceBase::BannerProvider() {
  IAdProvider* provider = Provider();
  if (!provider) eng::Log::Warning("Ad provider is not initialized.");
  return provider;
}

void AdServiceBase::ShowBanner() {
  if (IAdProvider* provider = BannerProvider()) provider->ShowBanner();
}

void AdServiceBase::HideBanner() {
  if (IAdProvider* provider = BannerProvider()) provider->HideBanner();
}

void AdServiceBase::DestroyBanner() {
  if (IAdProvider* provider = BannerProvider()) provider->DestroyBanner();
}

}  // namespace quarlo
