#include "sdk/core/ads/remove_ads_status.h"

#include "sdk/core/console/i_ad_interstitial_load_permission.h"
#include "sdk/core/console/i_ad_rewarded_load_permission.h"
#include "sdk/core/console/i_remove_ads_status.h"

namespace quarlo {
namespace {

template <class Service, class Ask>
bool Answer(Ask ask, bool byDefault) {
  // Exist first: a missing service is the ordinary case and must not log.
  if (!Service::Exist()) return byDefault;
  Service* service = Service::Global();
  return service ? ask(*service) : byDefault;
}

}  // namespace

bool RemoveAdsStatus::IsRemoveAds() {
  return Answer<IRemoveAdsStatus>([](IRemoveAdsStatus& s) { return s.IsRemoveAds(); }, false);
}

bool AdLoadPermission::CanLoadInterstitial() {
  return Answer<IAdInterstitialLoadPermission>(
      [](IAdInterstitialLoadPermission& p) { return p.CanLoad(); }, true);
}

bool AdLoadPermission::CanLoadRewarded() {
  return Answer<IAdRewardedLoadPermission>([](IAdRewardedLoadPermission& p) { return p.CanLoad(); },
                                           true);
}

}  // namespace quarlo
