#pragma once
// The ad state shared by the whole run (one per world): the provider in use, the placement and
// format of the last interstitial or rewarded show request, whether a full-screen ad is on
// screen, and the throttled report of an ad that was asked for while none was ready.
#include <string>
#include <string_view>

#include "sdk/core/ads/e_ad_format.h"
#include "sdk/core/ads/e_ad_provider.h"

namespace eng {
class World;
}

namespace quarlo {

class AdStatic {
 public:
  // Game seconds between two not-ready reports that are sent.
  static constexpr float kNotReadyReportInterval = 5;

  struct State {
    EAdProvider CurrentAdProvider = EAdProvider::Default;
    std::string CurrentAdPosition;
    EAdFormat CurrentAdFormat = EAdFormat::Interstitial;
    bool IsFullscreenAdsShowing = false;
    float _lastTimeRaiseAdShowFailNotReady = 0;
  };

  // The world's state.
  static State& Current(eng::World& world);

  static void SetCurrentAdPosition(eng::World& world, std::string_view position, EAdFormat format);
  // The last placement when the last request was for an interstitial or a rewarded video, else
  // empty.
  static std::string GetAdsPosition(eng::World& world);
  static void SetAdProvider(eng::World& world, EAdProvider provider);
  static bool IsFullscreenAdsShowing(eng::World& world) {
    return Current(world).IsFullscreenAdsShowing;
  }
  static void SetFullscreenAdsShowing(eng::World& world, bool showing) {
    Current(world).IsFullscreenAdsShowing = showing;
  }

  // At most one report per 5 s of game time (counted from launch, and standing still while the
  // time scale is 0): it closes the format's open opportunity as not ready and opens a new one.
  static void RaiseAdShowFailNotReady(eng::World& world, std::string_view position,
                                      EAdFormat format);
};

}  // namespace quarlo
