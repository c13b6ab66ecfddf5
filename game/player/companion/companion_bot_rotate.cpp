/*
 * Draws three separate angles from 0 to 2 degrees each frame and adds them to the current
 * rotation, so the turns build up instead of cancelling out.
 */
#include "game/player/companion/companion_bot_rotate.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/vec3.h"

namespace game {

void CompanionBotRotate::Update() {
  eng::Random& random = world().random();
  const float x = random.Range(0.0f, kMaxDegrees);
  const float y = random.Range(0.0f, kMaxDegrees);
  const float z = random.Range(0.0f, kMaxDegrees);
  transform().Rotate(eng::Vec3{x, y, z});
}

}  // namespace game

SF_REGISTER(game::CompanionBotRotate, "Game.CompanionBotRotate", SF_BASES(eng::Component));
