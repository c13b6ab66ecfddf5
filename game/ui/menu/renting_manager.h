#pragma once
// Skin rental: a locked skin worn for a while after a rewarded video. The countdown shows the
// time left (game time, so it stands still while the game is paused); when it runs out the hero
// goes back to the first hero model, in any state. Choosing another skin ends the rental early.
// A rental does not outlive the run: at the next start a skin that is not owned is not worn.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class PlayerManager;
class Skin;

class RentingManager : public eng::Component {
  SF_TYPE(RentingManager)

  float skinRentTime = 0;  // seconds a rental lasts
  float currentRentTime = 0;
  bool renting = false;
  eng::Ref<PlayerManager> playerManager;
  Skin* skinData = nullptr;
  eng::Ref<eng::Text> timer;  // its parent is the countdown display

  template <class V>
  void Fields(V& v) {
    v("skinRentTime", skinRentTime);
    v("timer", timer);
  }

  // Called once the hero wears the skin.
  void RentSkin(Skin& skin);

  void Update() override;

 private:
  void StopRenting();
  void ShowCountdown(bool on);
};

}  // namespace game
