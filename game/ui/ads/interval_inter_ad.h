#pragma once
// The automatic interstitial: after the remote "autoInterInterval" seconds of play (game time, so
// a paused game does not count) it stops the game, locks input, shows its panel for two seconds
// and asks the ad controller for an interstitial; the game goes on when the controller's
// continuation runs. The component removes its object for good once the player owns no-ads.
//
// The continuation comes when the ad closes or is declined. Should the ad's close never be
// reported, the game would stay stopped: once the ad on show has had its length and a margin
// more, the game goes on regardless, with one warning. An ad that waits for the player to close
// it keeps the game stopped for as long as it is up. Hidden or removed during the break, it gives
// the game back at once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class IntervalInterAd : public eng::Component {
  SF_TYPE(IntervalInterAd)

  static constexpr const char* kPlacement = "FA_AutoInter";
  // Real seconds the panel shows before the request, in two waits.
  static constexpr float kPanelSeconds = 1.0f;
  // Real seconds past the ad's length (or past the request, while no ad is on show) after which
  // a close that never came is given up on.
  static constexpr float kCloseMargin = 5.0f;

  float timer = 0;  // game seconds since the last automatic interstitial
  eng::Ref<eng::Text> countText;
  eng::Ref<eng::GameObject> pausePanel;

  template <class V>
  void Fields(V& v) {
    v("timer", timer);
    v("countText", countText);
    v("pausePanel", pausePanel);
  }

  void Update() override;
  void OnDisable() override;

  // Whether the game is stopped for an automatic interstitial.
  bool pausing() const { return pausing_; }

 private:
  eng::Routine IE_ShowInter();
  void Resume();

  bool pausing_ = false;
  bool warnedNoClose_ = false;
};

}  // namespace game
