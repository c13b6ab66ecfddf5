/*
 * Hands the whole delay to the world's timed destroy, so the component keeps no timer.
 */
#include "game/foundation/components/auto_destroy.h"

#include "engine/core/world.h"

namespace game {

void AutoDestroy::Start() { world().Destroy(gameObject(), delay); }

}  // namespace game

SF_REGISTER(game::AutoDestroy, "Game.AutoDestroy", SF_BASES(eng::Component));
