#pragma once
// How a player steers: he wants to go some way across the world (x, z) and pushes the stick
// that way as the view shows it, so the stick he holds turns as the view turns.
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace eng::test {

// The stick (x right, y ahead) that sends the hero along `way` with the view looking along
// `viewForward`; zero for a view straight up or down.
inline Vec2 StickToward(const Vec3& viewForward, const Vec2& way) {
  const Vec2 flat{viewForward.x, viewForward.z};
  if (flat.SqrMagnitude() < 1e-10f || way.SqrMagnitude() < 1e-10f) return {};
  const Vec2 ahead = flat.Normalized();
  const Vec2 right{ahead.y, -ahead.x};
  const Vec2 w = way.Normalized();
  return {w.x * right.x + w.y * right.y, w.x * ahead.x + w.y * ahead.y};
}

}  // namespace eng::test
