#pragma once
// What kind of campaign brought the player.
#include <cstdint>
#include <string_view>

namespace quarlo {

enum class ECampaignType : std::int32_t {
  None = 0,
  Ads = 1,
  Blended = 2,
  Iap = 3,
  Google = 4,
  Organic = 5,
  Tapjoy = 6,
};

std::string_view CampaignTypeName(ECampaignType type);

}  // namespace quarlo
