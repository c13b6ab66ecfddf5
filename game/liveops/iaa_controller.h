#pragma once
// The game's ad controller, a persistent singleton. So far it keeps the banner's state, hands
// banner calls to the ad service when one is registered, and shows an interstitial when the
// service has one ready.
#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class IAAController : public eng::Component {
  SF_TYPE(IAAController)

  static IAAController* Instance() { return eng::CurrentInstance<IAAController>(); }

  bool bannerShowing() const { return bannerShowing_; }

  void ShowBanner();
  void HideBanner();
  // actionDone runs exactly once: when the interstitial closes or fails to display, or at once
  // when none is ready (or there is no ad service). No pacing yet: ignore_ads_interval is kept
  // for the callers' sake.
  void ShowInterstitialAds(std::function<void()> actionDone, const std::string& position,
                           bool ignore_ads_interval);

  void Awake() override;
  void OnDestroy() override;

 private:

  bool bannerShowing_ = false;
};

}  // namespace game
