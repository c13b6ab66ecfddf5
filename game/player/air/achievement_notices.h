#pragma once
// The air moves' notices to the achievement hub of the world's scene; without a hub nobody listens.
#include "engine/math/vec3.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"

namespace game::air {

inline void RaisePointJump(const eng::World& world) {
  if (AchievementObserver* hub = SceneAchievements(world)) hub->onPlayerPointJump.Raise();
}

// The zero vector closes the glide's distance segment.
inline void RaiseGlide(const eng::World& world, const eng::Vec3& position) {
  if (AchievementObserver* hub = SceneAchievements(world)) hub->onPlayerGlide.Raise(position);
}

}  // namespace game::air
