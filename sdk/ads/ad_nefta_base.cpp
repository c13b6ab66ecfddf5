/*
 * Helpers without state that the loader template uses for retry delays, number text and the
 * insight service's format codes.
 */
#include "sdk/ads/ad_nefta_base.h"

#include <array>
#include <charconv>

namespace quarlo::advertisement::max::loader {

float RetryWait(int consecutiveFails) {
  // Indexed by failures in a row: 1 gives 2 s, 3 gives 8 s, and 9 is clamped to index 6, so 64 s.
  static constexpr std::array<float, 7> kWaits{0, 2, 4, 8, 16, 32, 64};
  const int index = std::clamp(consecutiveFails, 0, static_cast<int>(kWaits.size()) - 1);
  return kWaits[static_cast<std::size_t>(index)];
}

std::string NumberText(double value) {
  // The shortest form of a double fits easily in 64 characters; to_chars adds no terminator, so
  // the end pointer sets the length.
  char text[64];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

int InsightFlag(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial:
      return platform::kInsightInterstitial;
    case EAdFormat::RewardedVideo:
      return platform::kInsightRewarded;
    case EAdFormat::Banner:
      return platform::kInsightBanner;
    default:
      return -1;
  }
}

platform::InsightAdType InsightType(EAdFormat format) {
  switch (format) {
    case EAdFormat::Interstitial:
      return platform::InsightAdType::Interstitial;
    case EAdFormat::RewardedVideo:
      return platform::InsightAdType::Rewarded;
    // Banners land here too, although InsightFlag gives them their own flag.
    default:
      return platform::InsightAdType::Other;
  }
}

}  // namespace quarlo::advertisement::max::loader
