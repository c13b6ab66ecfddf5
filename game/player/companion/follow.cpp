/*
 * Eases the object toward the manager's chosen spot and leaves it in place when there is none.
 */
#include "game/player/companion/follow.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vec3.h"
#include "game/player/companion/companion_manager.h"

namespace game {

void Follow::Update() {
  const CompanionManager* manager = CompanionManager::instance(world());
  const eng::Transform* spot = manager ? manager->targetPos.Get() : nullptr;
  if (!spot) return;
  // A frame of 0.02 s closes 2% of the gap; the clamp stops a frame longer than a second at the
  // spot.
  const float t = eng::Mathf::Clamp01(eng::Time::deltaTime(world()));
  transform().SetPosition(eng::Vec3::Lerp(transform().position(), spot->position(), t));
}

}  // namespace game

SF_REGISTER(game::Follow, "Game.Follow", SF_BASES(eng::Component));
