/*
 * Swaps the sprite of the Image on its own object; without an Image, neither call has any effect.
 */
#include "game/ui/mission_hud/hot_dawg_ui.h"

#include "engine/ui/image.h"

namespace game {

void HotDawgUI::Active() {
  if (auto* image = GetComponent<eng::Image>()) image->SetSprite(active);
}

void HotDawgUI::DeActive() {
  if (auto* image = GetComponent<eng::Image>()) image->SetSprite(inActive);
}

}  // namespace game

SF_REGISTER(game::HotDawgUI, "Game.HotDawgUI", SF_BASES(eng::Component));
