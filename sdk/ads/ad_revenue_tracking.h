#pragma once
// Every paid impression of an interstitial, a rewarded video or the banner goes to analytics
// twice ("paid_ad_impression" and "ad_impression", the same eight parameters) and to the
// attribution service as ad revenue from "applovin_max_sdk" in USD.
#include <vector>

#include "sdk/ads/ad_info.h"
#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/tracking/i_tracking_script.h"

namespace eng {
class World;
}

namespace quarlo::advertisement::max {

class AdRevenueTracking {
 public:
  // One that the world keeps for the run, subscribed to the three revenue callback lists.
  static AdRevenueTracking& Create(eng::World& world);

  // No ad information: nothing is sent.
  void TrackAdRevenue(eng::World& world, const AdInfo* ad, EAdFormat format);
  // The parameters of the last report.
  const std::vector<TrackingParameter>& parameters() const { return _parameters; }

 private:
  std::vector<TrackingParameter> _parameters;
};

}  // namespace quarlo::advertisement::max
