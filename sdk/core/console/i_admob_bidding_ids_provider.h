#pragma once
// A global service listing the ad-unit ids that take part in the bidding network's auction, as
// the world's remote configuration gives them.
#include <string>
#include <vector>

#include "engine/data/interface_info.h"
#include "sdk/core/services/global_service.h"

namespace quarlo {

class IAdmobBiddingIdsProvider : public IGlobalService<IAdmobBiddingIdsProvider> {
 public:
  SF_INTERFACE("Quarlo.IAdmobBiddingIdsProvider")
  virtual ~IAdmobBiddingIdsProvider() = default;

  virtual std::vector<std::string> Ids(eng::World& world) = 0;
  virtual bool ContainsId(eng::World& world, const std::string& id) = 0;
};

}  // namespace quarlo
