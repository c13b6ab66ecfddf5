#pragma once
// The ad service component: it records the placement of each show request and hands the
// request to its ad network provider, and registers itself as the global IAdService when it
// wakes (the first registration wins). A concrete service supplies the provider and starts it
// in Init.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "sdk/core/ads/i_ad_provider.h"
#include "sdk/core/ads/i_ad_service.h"

namespace quarlo {

class AdServiceBase : public eng::Component, public IAdService {
  SF_TYPE(AdServiceBase)

  // Without a provider: not ready, not showing; the interstitial's onClose runs at once.
  bool IsInterstitialReady() final;
  // Ads removed: onClose runs and the placement is not recorded. Otherwise the placement is
  // recorded, then without a provider onClose runs; false in both cases.
  bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) final;
  bool IsRewardedVideoReady() final;
  // Removed ads do not stop rewarded videos.
  void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) final;
  bool IsBannerShowing() final;
  // Without a provider each logs the warning "Ad provider is not initialized.".
  void ShowBanner() final;
  void HideBanner() final;
  void DestroyBanner() final;

  virtual IAdProvider* Provider() = 0;
  void Awake() override;

 private:
  IAdProvider* BannerProvider();
};

}  // namespace quarlo
