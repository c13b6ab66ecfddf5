#pragma once
// The game's ad controller, a persistent singleton. So far it keeps the banner's state, hands
// banner calls to the ad service when one is registered, and answers ad requests in their least
// form: an interstitial's continuation always runs, and a rewarded request either earns (its
// continuation runs) or ends without a reward, which the caller is told, so a panel waiting for
// the video can take answers again.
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

  // actionDone runs once: after the ad, or at once when none is shown.
  void ShowInterstitialAds(std::function<void()> actionDone, const std::string& position,
                           bool ignoreAdsInterval = false);
  // actionDone runs only when the reward is earned; notEarned (may be empty) when the request
  // ends without one (no video ready).
  void ShowRewardAds(std::function<void()> actionDone, const std::string& position,
                     std::function<void()> notEarned = {});

  void ShowBanner();
  void HideBanner();

  void Awake() override;
  // Starts the ad network once the ad service has registered itself.
  void Start() override;
  void OnDestroy() override;

 private:
  bool bannerShowing_ = false;
};

}  // namespace game
