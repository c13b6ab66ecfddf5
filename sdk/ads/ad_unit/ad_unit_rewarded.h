#pragma once
// A rewarded ad unit of its own, on the mediation service's rewarded calls; the reward action
// runs once, when the service reports the reward earned.
#include <functional>

#include "sdk/ads/ad_unit/ad_unit.h"

namespace quarlo::advertisement::max {

class AdUnitRewarded final : public AdUnit {
 public:
  using AdUnit::AdUnit;

  EAdFormat Format() const override { return EAdFormat::RewardedVideo; }
  void SetOnReceived(std::function<void()> action) { _onReceived = std::move(action); }

 protected:
  bool IsReadyInternal() const override;
  void InternalLoad() override;
  void InternalShow() override;
  float ShowDelay() const override { return 0; }
  void RegisterCallback() override;

 private:
  std::function<void()> _onReceived;
};

}  // namespace quarlo::advertisement::max
