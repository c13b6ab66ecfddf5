#pragma once
// The game's damping rule, applied once per fixed step in place of the solver's own damping:
// v *= 1 / (1 + drag * dt). It never reverses a velocity however large drag or dt get, and the
// game uses a drag of 1000 or more to pin a body where it stands.
#include "engine/math/vec3.h"

namespace eng {

inline constexpr float kPinningDrag = 1000.0f;

inline Vec3 ApplyDrag(const Vec3& velocity, float drag, float dt) {
  if (drag >= kPinningDrag) return Vec3::zero;
  if (!(drag > 0.0f) || !(dt > 0.0f)) return velocity;  // negative or NaN drag damps nothing
  return velocity * (1.0f / (1.0f + drag * dt));
}

}  // namespace eng
