#pragma once
// What the ad layer asks before it shows or loads: whether ads are removed, and whether loading
// is allowed. Each answer comes from the registered global service when there is one, else the
// default (ads not removed, loading allowed).
namespace eng {
class World;
}

namespace quarlo {

class RemoveAdsStatus {
 public:
  static bool IsRemoveAds(eng::World& world);
};

class AdLoadPermission {
 public:
  static bool CanLoadInterstitial(eng::World& world);
  static bool CanLoadRewarded(eng::World& world);
};

}  // namespace quarlo
