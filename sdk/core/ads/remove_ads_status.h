#pragma once
// What the ad layer asks before it shows or loads: whether ads are removed, and whether loading
// is allowed. Each answer comes from the registered global service when there is one, else the
// default (ads not removed, loading allowed).
namespace quarlo {

class RemoveAdsStatus {
 public:
  static bool IsRemoveAds();
};

class AdLoadPermission {
 public:
  static bool CanLoadInterstitial();
  static bool CanLoadRewarded();
};

}  // namespace quarlo
