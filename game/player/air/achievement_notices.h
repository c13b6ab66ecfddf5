#pragma once
// The air moves' notices to the achievement hub of the scene; without a hub nobody listens.
#include "engine/math/vec3.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"

namespace game::air {

inline void RaisePointJump() {
  if (AchievementObserver* hub = SceneAchievements()) hub->onPlayerPointJump.Raise();
}

// The zero vector closes the glide's distance segment.
inline void RaiseGlide(const eng::Vec3& position) {
  if (AchievementObserver* hub = SceneAchievements()) hub->onPlayerGlide.Raise(position);
}

}  // namespace game::air
