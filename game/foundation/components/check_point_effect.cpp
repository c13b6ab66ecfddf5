/*
 * Swaps the idle effect's object for the done one when called, directly or by name. Either
 * reference may be empty; the other half of the swap still happens.
 */
#include "game/foundation/components/check_point_effect.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"

namespace game {

void CheckPointEffect::Done() {
  if (eng::ParticleSystem* glow = idle.Get()) glow->gameObject().SetActive(false);
  if (eng::ParticleSystem* burst = done.Get()) burst->gameObject().SetActive(true);
}

}  // namespace game

SF_REGISTER(game::CheckPointEffect, "Game.CheckPointEffect", SF_BASES(eng::Component));
SF_OPERATIONS(game::CheckPointEffect, eng::Component,
              eng::op("Done", &game::CheckPointEffect::Done))
