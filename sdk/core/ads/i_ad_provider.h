#pragma once
// The ad network behind the ad service: the service's operations without the placements, which
// the service records itself.
#include <functional>

namespace quarlo {

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;

  virtual void Init() = 0;
  virtual bool IsInterstitialReady() = 0;
  // True when an interstitial was sent for display; onClose runs exactly once either way.
  virtual bool ShowInterstitial(std::function<void()> onClose) = 0;
  virtual bool IsRewardedVideoReady() = 0;
  virtual void ShowRewardedVideo(std::function<void()> onReceive) = 0;
  virtual bool IsBannerShowing() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
};

}  // namespace quarlo
