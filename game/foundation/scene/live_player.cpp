/*
 * Turns a skin's cooldown bonus into a divisor that is always finite and above zero.
 */
#include "game/foundation/scene/live_player.h"

#include <cmath>

#include "game/foundation/assets/skin.h"

namespace game {

float CooldownDivisor(const Skin* skin) {
  const float bonus = skin ? skin->cooldownBonus : 1.0f;
  return bonus > 0 && std::isfinite(bonus) ? bonus : 1.0f;
}

}  // namespace game
