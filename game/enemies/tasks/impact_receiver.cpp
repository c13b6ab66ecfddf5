#include "game/enemies/tasks/impact_receiver.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/character_controller.h"

SF_REGISTER(game::ImpactReceiver, "Game.ImpactReceiver", SF_BASES(eng::Component));

namespace game {
namespace {

eng::Vec3 SafeNormalized(const eng::Vec3& v) {
  return v.Magnitude() <= 1e-5f ? eng::Vec3{} : v.Normalized();
}

}  // namespace

void ImpactReceiver::AddImpact(const eng::Vec3& direction, float force) {
  eng::Vec3 flat = SafeNormalized(direction);
  flat.y = 0;
  flat = SafeNormalized(flat);
  if (mass <= 0) return;  // no body to push: a zero mass would make the push infinite
  impact = impact + flat * (force / mass);
}

void ImpactReceiver::FixedUpdate() {
  const float step = eng::Time::fixedDeltaTime(world());
  if (impact.Magnitude() > kMoveThreshold) {
    const eng::Vec3 motion = impact * step;
    if (auto* body = GetComponent<eng::CharacterController>()) {
      body->Move(motion);
    } else {
      Slide(motion);
    }
  }
  impact = eng::Vec3::Lerp(impact, eng::Vec3{}, std::clamp(kDecay * step, 0.0f, 1.0f));
}

// A body without a controller has nothing to stop it at a wall, so the walkable ground does: the
// push ends where the ground does, and a shove into a wall is spent there.
void ImpactReceiver::Slide(const eng::Vec3& motion) {
  const eng::Vec3 from = transform().position();
  const eng::NavSystem* nav = eng::NavSystem::For(world());
  eng::NavHit stop;
  if (nav && nav->mesh().IsBuilt() && nav->mesh().Raycast(from, from + motion, stop)) {
    transform().SetPosition({stop.position.x, from.y, stop.position.z});
    impact = eng::Vec3{};
    return;
  }
  transform().SetPosition(from + motion);
}

}  // namespace game
