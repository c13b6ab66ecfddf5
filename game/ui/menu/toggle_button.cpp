/*
 * Swaps a button's two sprites to match a boolean, with Toggle also raising an event that carries
 * it. Both named operations end in ShowLook.
 */
#include "game/ui/menu/toggle_button.h"

#include "engine/core/named_ops.h"

namespace game {

void ToggleButton::ShowLook(bool on) {
  if (eng::Image* bg = buttonImage.Get()) bg->SetSprite(on ? onBGsprite : offBGsprite);
  if (eng::Image* mark = icon.Get()) mark->SetSprite(on ? onSprite : offSprite);
}

void ToggleButton::Toggle(bool value) {
  onToggle.Raise(value);
  ShowLook(value);
}

// Passing true shows the off sprites, and onToggle is not raised.
void ToggleButton::ToggleReverse(bool value) { ShowLook(!value); }

}  // namespace game

SF_REGISTER(game::ToggleButton, "Game.ToggleButton", SF_BASES(eng::Component));
SF_OPERATIONS(game::ToggleButton, eng::Component, eng::op("Toggle", &game::ToggleButton::Toggle),
              eng::op("ToggleReverse", &game::ToggleButton::ToggleReverse))
