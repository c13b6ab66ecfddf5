#pragma once
// A contact with a climbable layer, while off the ground, hands the hero to the climb when the
// wall is steep enough; the direction into the wall is noted for the climb either way.
#include "engine/physics/collision.h"
#include "game/player/states/player_state_base.h"

namespace game::traversal {

void CatchClimbableWall(PlayerStateBase& state, const eng::Collision& collision);

}  // namespace game::traversal
