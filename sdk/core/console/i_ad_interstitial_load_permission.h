#pragma once
// A global service the ad layer asks before it loads an interstitial.
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdInterstitialLoadPermission : public IGlobalService<IAdInterstitialLoadPermission> {
 public:
  SF_INTERFACE("Quarlo.IAdInterstitialLoadPermission")
  virtual ~IAdInterstitialLoadPermission() = default;

  // Whether the ad layer may load the next interstitial now.
  virtual bool CanLoad() = 0;
};

}  // namespace quarlo
