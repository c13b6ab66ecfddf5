#pragma once
// The ad revenue of the player's first seven login days and where its two revenue ladders
// stand, kept as one JSON object under "ltv7d". All of it is single precision, as it is sent.
#include <optional>
#include <string>
#include <string_view>

namespace game {

struct TrackingLTV7D {
  static constexpr const char* kKey = "ltv7d";

  float ltv7d = 0;               // revenue summed in the window, USD
  float incremental_value = 0;   // revenue since ladder 1 last fired
  float incremental_value2 = 0;  // revenue since ladder 2 last fired
  int revenue_bin = 0;           // current bin of ladder 1

  // The four members in this order, named as the fields.
  std::string ToJson() const;
  // None when the text is not such an object: not JSON, a member missing or of another type,
  // a value that is not finite, or a bin outside 0 .. binCount - 1.
  static std::optional<TrackingLTV7D> FromJson(std::string_view text, int binCount);
};

}  // namespace game
