#pragma once
// One dispatcher for every report of a world's mediation service: it subscribes once (per world,
// on its first use) to the callback lists of the three formats and hands each report, tagged with
// its format, to the handlers registered for that ad unit and then to those registered for
// every unit (ANY_ID). A banner expanding counts as displayed and collapsing as hidden.
// Handlers run in registration order; there is no unregistration.
#include <functional>
#include <string>
#include <string_view>

#include "sdk/ads/ad_info.h"
#include "sdk/core/ads/e_ad_format.h"

namespace eng {
class World;
}

namespace quarlo::advertisement::max {

class AdCallback {
 public:
  static constexpr std::string_view ANY_ID = "*";

  using AdHandler = std::function<void(EAdFormat, const AdInfo&)>;
  using ErrorHandler = std::function<void(EAdFormat, const ErrorInfo&)>;
  using DisplayFailedHandler = std::function<void(EAdFormat, const ErrorInfo&, const AdInfo&)>;
  using RewardHandler = std::function<void(EAdFormat, const Reward&, const AdInfo&)>;

  static void RegisterOnAdLoadedEvent(eng::World& world, std::string_view id, AdHandler handler);
  static void RegisterOnAdLoadFailedEvent(eng::World& world, std::string_view id,
                                          ErrorHandler handler);
  static void RegisterOnAdDisplayedEvent(eng::World& world, std::string_view id, AdHandler handler);
  static void RegisterOnAdDisplayFailedEvent(eng::World& world, std::string_view id,
                                             DisplayFailedHandler handler);
  static void RegisterOnAdClickedEvent(eng::World& world, std::string_view id, AdHandler handler);
  static void RegisterOnAdRevenuePaidEvent(eng::World& world, std::string_view id,
                                           AdHandler handler);
  static void RegisterOnAdReceivedRewardEvent(eng::World& world, std::string_view id,
                                              RewardHandler handler);
  static void RegisterOnAdHiddenEvent(eng::World& world, std::string_view id, AdHandler handler);

  static void OnLoaded(eng::World& world, EAdFormat format, const std::string& id,
                       const AdInfo& ad);
  static void OnAdLoadFailedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                  const ErrorInfo& error);
  static void OnAdDisplayedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                 const AdInfo& ad);
  static void OnAdDisplayFailedEvent(eng::World& world, EAdFormat format, const std::string& id,
                                     const ErrorInfo& error, const AdInfo& ad);
  static void OnAdClickedEvent(eng::World& world, EAdFormat format, const std::string& id,
                               const AdInfo& ad);
  static void OnAdRevenuePaidEvent(eng::World& world, EAdFormat format, const std::string& id,
                                   const AdInfo& ad);
  static void OnAdReceivedRewardEvent(eng::World& world, EAdFormat format, const std::string& id,
                                      const Reward& reward, const AdInfo& ad);
  static void OnAdHiddenEvent(eng::World& world, EAdFormat format, const std::string& id,
                              const AdInfo& ad);
};

}  // namespace quarlo::advertisement::max
