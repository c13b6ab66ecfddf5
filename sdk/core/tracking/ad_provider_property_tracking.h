#pragma once
// The analytics user property "ad_provider": the provider in use, in snake case.
#include <string_view>

#include "sdk/core/ads/e_ad_provider.h"

namespace eng {
class World;
}

namespace quarlo {

class AdProviderPropertyTracking {
 public:
  static constexpr std::string_view AD_PROVIDER_PROPERTY = "ad_provider";

  // Through the registered analytics service; without one, its error line and nothing else.
  static void TrackAdProvider(eng::World& world, EAdProvider provider);
};

}  // namespace quarlo
