#pragma once
// The bidding network's ad-unit ids, read from the remote value "id_Admob_Bidding": ids between
// "|" characters, spaces removed, empty parts dropped. Each question reads the value again; with
// no remote configuration registered the ids read last stay.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/data/register_type.h"
#include "sdk/core/console/i_admob_bidding_ids_provider.h"

namespace quarlo::advertisement::max {

class AdmobBiddingIdsProvider final : public eng::Object, public IAdmobBiddingIdsProvider {
  SF_TYPE(AdmobBiddingIdsProvider)

  static constexpr const char* KEY_ADMOB_BIDDING_IDS = "id_Admob_Bidding";

  std::vector<std::string> Ids(eng::World& world) override;
  // Ignores letter case.
  bool ContainsId(eng::World& world, const std::string& id) override;

  static std::vector<std::string> ParseIds(const std::string& value);

 private:
  void Refresh(eng::World& world);

  std::optional<std::vector<std::string>> _admobBiddingIds;
};

}  // namespace quarlo::advertisement::max
