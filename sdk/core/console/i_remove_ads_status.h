#pragma once
// A global service that says whether ads are removed for this player.
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IRemoveAdsStatus : public IGlobalService<IRemoveAdsStatus> {
 public:
  SF_INTERFACE("Quarlo.IRemoveAdsStatus")
  virtual ~IRemoveAdsStatus() = default;

  // True once the player has bought the removal of ads.
  virtual bool IsRemoveAds() = 0;
};

}  // namespace quarlo
