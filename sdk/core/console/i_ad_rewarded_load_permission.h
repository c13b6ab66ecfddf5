#pragma once
// A global service the ad layer asks before it loads a rewarded video.
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdRewardedLoadPermission : public IGlobalService<IAdRewardedLoadPermission> {
 public:
  SF_INTERFACE("Quarlo.IAdRewardedLoadPermission")
  virtual ~IAdRewardedLoadPermission() = default;

  // Whether the ad layer may load the next rewarded video now.
  virtual bool CanLoad() = 0;
};

}  // namespace quarlo
