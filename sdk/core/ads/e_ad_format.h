#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace quarlo {

enum class EAdFormat : std::int32_t {
  None = -1,
  Interstitial = 0,
  RewardedVideo = 1,
  Banner = 2,
  AppOpen = 3,
};

class EAdFormatExtension {
 public:
  // The format as analytics names it: "interstitial", "rewarded_video", "banner", "open_ad",
  // and "unknown" for anything else.
  static std::string_view ToTrackingString(EAdFormat format);
};

// The enumeration's own name ("Interstitial"), or its number when it has none.
std::string EAdFormatName(EAdFormat format);

}  // namespace quarlo
