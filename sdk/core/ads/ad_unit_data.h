#pragma once
// The four ad-unit ids of one ad network. Kept for packages that carry their ids this way.
#include <string>

namespace quarlo {

struct AdUnitData {
  std::string interstitialId;
  std::string rewardedVideoId;
  std::string bannerId;
  std::string aoaId;
};

}  // namespace quarlo
