#pragma once
// The global ad service that game code calls; the ad package's service component implements it
// and registers under it when it wakes.
#include <functional>
#include <string>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdService : public IGlobalService<IAdService> {
 public:
  SF_INTERFACE("Quarlo.IAdService")
  virtual ~IAdService() = default;

  virtual void Init() = 0;
  virtual bool IsInterstitialReady() = 0;
  // True when an interstitial was sent for display. onClose (may be empty) runs exactly once per
  // call: when the ad is hidden or fails to display, or before the call returns when nothing is
  // shown.
  virtual bool ShowInterstitial(const std::string& placement, std::function<void()> onClose) = 0;
  virtual bool IsRewardedVideoReady() = 0;
  // onReceive (may be empty) runs only when the reward is earned.
  virtual void ShowRewardedVideo(const std::string& placement, std::function<void()> onReceive) = 0;
  virtual bool IsBannerShowing() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace quarlo
