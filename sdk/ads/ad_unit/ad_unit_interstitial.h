#pragma once
// An interstitial ad unit of its own, on the mediation service's interstitial calls.
#include "sdk/ads/ad_unit/ad_unit.h"

namespace quarlo::advertisement::max {

class AdUnitInterstitial final : public AdUnit {
 public:
  using AdUnit::AdUnit;

  EAdFormat Format() const override { return EAdFormat::Interstitial; }

 protected:
  bool IsReadyInternal() const override;
  void InternalLoad() override;
  void InternalShow() override;
  float ShowDelay() const override { return 0; }
};

}  // namespace quarlo::advertisement::max
