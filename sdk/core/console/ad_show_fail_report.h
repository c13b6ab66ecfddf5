#pragma once
// The console's way to report an ad that was asked for while not ready. Ad tracking lives in the
// ad package, above this one, so the ad package installs its reporter here when it loads; the
// console's buttons call it without knowing the package.
#include <string_view>

#include "sdk/core/ads/e_ad_format.h"

namespace quarlo {

class AdShowFailReport {
 public:
  using Reporter = void (*)(std::string_view position, EAdFormat format);

  // Installs into the current world; nullptr removes the reporter.
  static void SetReporter(Reporter reporter);
  // Reports through the installed reporter; without one, warns that the report went nowhere.
  static void RaiseAdShowFailNotReady(std::string_view position, EAdFormat format);
};

}  // namespace quarlo
