/*
 * Finds the live player and casts it across to its component to reach the transform; a failed cast
 * also gives null.
 */
#include "game/foundation/numbers/live_player_transform.h"

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/foundation/scene/live_player.h"

namespace game {

eng::Transform* LivePlayerTransform(const eng::World& world) {
  auto* component = dynamic_cast<eng::Component*>(FindLivePlayer(world));
  return component ? &component->transform() : nullptr;
}

}  // namespace game
