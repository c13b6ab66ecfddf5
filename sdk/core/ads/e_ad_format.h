#pragma once
#include <cstdint>

namespace quarlo {

enum class EAdFormat : std::int32_t {
  None = -1,
  Interstitial = 0,
  RewardedVideo = 1,
  Banner = 2,
  AppOpen = 3,
};

}  // namespace quarlo
