#pragma once
// Global services that hand the ad debug panel the single ad units it lists, one per
// full-screen format. Nothing in the game registers one, so the panel's lists stay empty.
#include <memory>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/ads/ad_unit/ad_unit.h"
#include "sdk/core/services/global_service.h"

namespace quarlo::advertisement::max {

class IDebuggerInterstitialProvider : public IGlobalService<IDebuggerInterstitialProvider> {
 public:
  SF_INTERFACE("Quarlo.Advertisement.Max.IDebuggerInterstitialProvider")
  virtual ~IDebuggerInterstitialProvider() = default;
  virtual std::vector<std::shared_ptr<AdUnit>> Ids() = 0;
};

class IDebuggerRewardProvider : public IGlobalService<IDebuggerRewardProvider> {
 public:
  SF_INTERFACE("Quarlo.Advertisement.Max.IDebuggerRewardProvider")
  virtual ~IDebuggerRewardProvider() = default;
  virtual std::vector<std::shared_ptr<AdUnit>> Ids() = 0;
};

}  // namespace quarlo::advertisement::max
