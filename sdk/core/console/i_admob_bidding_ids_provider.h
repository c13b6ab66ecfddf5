#pragma once
// A global service listing the ad-unit ids that take part in the bidding network's auction.
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdmobBiddingIdsProvider : public IGlobalService<IAdmobBiddingIdsProvider> {
 public:
  SF_INTERFACE("Quarlo.IAdmobBiddingIdsProvider")
  virtual ~IAdmobBiddingIdsProvider() = default;

  virtual std::vector<std::string> Ids() = 0;
  virtual bool ContainsId(const std::string& id) = 0;
};

}  // namespace quarlo
