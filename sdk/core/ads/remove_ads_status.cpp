/*
 * Answers the ad layer's questions by asking an optional global service. The three public methods
 * differ only in the service type, the call made on it and the default, and all go through Answer.
 */
#include "sdk/core/ads/remove_ads_status.h"

#include "sdk/core/console/i_ad_interstitial_load_permission.h"
#include "sdk/core/console/i_ad_rewarded_load_permission.h"
#include "sdk/core/console/i_remove_ads_status.h"

namespace quarlo {
namespace {

template <class Service, class Ask>
bool Answer(eng::World& world, Ask ask, bool byDefault) {
  // Exist first: a missing service is the ordinary case and must not log.
  if (!Service::Exist(world)) return byDefault;
  Service* service = Service::Global(world);
  // Existing does not guarantee a pointer: a service can be registered as none, and then the
  // default applies as well. For example, CanLoadRewarded still returns true.
  return service ? ask(*service) : byDefault;
}

}  // namespace

bool RemoveAdsStatus::IsRemoveAds(eng::World& world) {
  return Answer<IRemoveAdsStatus>(
      world, [](IRemoveAdsStatus& s) { return s.IsRemoveAds(); }, false);
}

bool AdLoadPermission::CanLoadInterstitial(eng::World& world) {
  return Answer<IAdInterstitialLoadPermission>(
      world, [](IAdInterstitialLoadPermission& p) { return p.CanLoad(); }, true);
}

bool AdLoadPermission::CanLoadRewarded(eng::World& world) {
  return Answer<IAdRewardedLoadPermission>(
      world, [](IAdRewardedLoadPermission& p) { return p.CanLoad(); }, true);
}

}  // namespace quarlo
