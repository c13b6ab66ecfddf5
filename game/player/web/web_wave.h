#pragma once
// The shape every web line draws: a straight run from the start to the travelling far end, with
// a corkscrew wave on top whose size is the spring's value shaped along the line by the curve.
#include <span>

#include "engine/math/vec3.h"
#include "game/player/web/affect_curve.h"

namespace game {

struct WaveShape {
  float waveCount = 0;
  float waveHeight = 0;
  float springValue = 0;
  const AffectCurve* curve = nullptr;  // null: full weight everywhere
};

// The two directions across a line from start to end (world up and right turned to face along
// it); straight up and right when the ends meet.
void WaveAxes(const eng::Vec3& start, const eng::Vec3& end, eng::Vec3& up, eng::Vec3& right);

// Fills out (at least two points) from start to reach: point i at t = i / (n - 1).
void BuildWavePoints(std::span<eng::Vec3> out, const eng::Vec3& start, const eng::Vec3& reach,
                     const eng::Vec3& up, const eng::Vec3& right, const WaveShape& shape);

}  // namespace game
