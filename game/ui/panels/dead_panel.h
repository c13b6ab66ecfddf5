#pragma once
// The death panel: restart on a spawn point after an interstitial (the story mission starts
// again), or revive where the hero fell after a rewarded video. One answer per opening; a video
// that ends without a reward leaves the panel answerable again, so the player is never left on a
// paused game with no way out.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class DeadPanel : public eng::Component {
  SF_TYPE(DeadPanel)

  static constexpr const char* kRestartPlacement = "FA_Die";
  static constexpr const char* kRevivePlacement = "RW_REVIVE";

  bool opened = false;

  void OnEnable() override;

  // Buttons.
  void Restart();
  void Revive();

 private:
  // The first answer of an opening; false for every later one.
  bool TakeAnswer();
  void Rearm();
};

}  // namespace game
