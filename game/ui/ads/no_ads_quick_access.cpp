/*
 * Lifts the input lock when the panel is enabled; a world without an input manager is left alone.
 */
#include "game/ui/ads/no_ads_quick_access.h"

#include "game/player/input/input_manager.h"

namespace game {

void NoAdsQuickAccess::OnEnable() {
  InputManager* input = InputManager::instance(world());
  if (!input) return;
  // Read before the lock is cleared, or the state found would be lost.
  inputStateStart = input->disableInput;
  input->disableInput = false;
}

}  // namespace game

SF_REGISTER(game::NoAdsQuickAccess, "Game.NoAdsQuickAccess", SF_BASES(eng::Component));
SF_REGISTER(game::NoAdsBtn, "Game.NoAdsBtn", SF_BASES(eng::Component));
