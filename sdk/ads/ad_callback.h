#pragma once
// One dispatcher for every report of the mediation service: it subscribes once (per world, on
// its first use) to the callback lists of the three formats and hands each report, tagged with
// its format, to the handlers registered for that ad unit and then to those registered for
// every unit (ANY_ID). A banner expanding counts as displayed and collapsing as hidden.
// Handlers run in registration order; there is no unregistration.
#include <functional>
#include <string>
#include <string_view>

#include "sdk/ads/ad_info.h"
#include "sdk/core/ads/e_ad_format.h"

namespace quarlo::advertisement::max {

class AdCallback {
 public:
  static constexpr std::string_view ANY_ID = "*";

  using AdHandler = std::function<void(EAdFormat, const AdInfo&)>;
  using ErrorHandler = std::function<void(EAdFormat, const ErrorInfo&)>;
  using DisplayFailedHandler = std::function<void(EAdFormat, const ErrorInfo&, const AdInfo&)>;
  using RewardHandler = std::function<void(EAdFormat, const Reward&, const AdInfo&)>;

  static void RegisterOnAdLoadedEvent(std::string_view id, AdHandler handler);
  static void RegisterOnAdLoadFailedEvent(std::string_view id, ErrorHandler handler);
  static void RegisterOnAdDisplayedEvent(std::string_view id, AdHandler handler);
  static void RegisterOnAdDisplayFailedEvent(std::string_view id, DisplayFailedHandler handler);
  static void RegisterOnAdClickedEvent(std::string_view id, AdHandler handler);
  static void RegisterOnAdRevenuePaidEvent(std::string_view id, AdHandler handler);
  static void RegisterOnAdReceivedRewardEvent(std::string_view id, RewardHandler handler);
  static void RegisterOnAdHiddenEvent(std::string_view id, AdHandler handler);

  static void OnLoaded(EAdFormat format, const std::string& id, const AdInfo& ad);
  static void OnAdLoadFailedEvent(EAdFormat format, const std::string& id, const ErrorInfo& error);
  static void OnAdDisplayedEvent(EAdFormat format, const std::string& id, const AdInfo& ad);
  static void OnAdDisplayFailedEvent(EAdFormat format, const std::string& id,
                                     const ErrorInfo& error, const AdInfo& ad);
  static void OnAdClickedEvent(EAdFormat format, const std::string& id, const AdInfo& ad);
  static void OnAdRevenuePaidEvent(EAdFormat format, const std::string& id, const AdInfo& ad);
  static void OnAdReceivedRewardEvent(EAdFormat format, const std::string& id, const Reward& reward,
                                      const AdInfo& ad);
  static void OnAdHiddenEvent(EAdFormat format, const std::string& id, const AdInfo& ad);
};

}  // namespace quarlo::advertisement::max
