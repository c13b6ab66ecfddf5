/*
 * Swaps the sprites of a row of star images to show a count, also callable by name as SetStars.
 */
#include "game/ui/star_box.h"

#include "engine/core/named_ops.h"

namespace game {

void StarBox::SetStars(int star) {
  if (star < 0 || static_cast<std::size_t>(star) > stars.size()) return;
  // With star 2 of 3, indexes 0 and 1 light and 2 dims.
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (eng::Image* image = stars[i].Get()) {
      image->SetSprite(i < static_cast<std::size_t>(star) ? starEnable : starDisable);
    }
  }
}

}  // namespace game

SF_REGISTER(game::StarBox, "Game.StarBox", SF_BASES(eng::Component));
SF_OPERATIONS(game::StarBox, eng::Component, eng::op("SetStars", &game::StarBox::SetStars))
