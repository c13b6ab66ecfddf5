/*
 * Turns a straight line into corkscrew points: WaveAxes gives the two directions across it, and
 * BuildWavePoints pushes each point along them by a sine and a cosine of one shared phase.
 */
#include "game/player/web/web_wave.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quat.h"

namespace game {

namespace {
constexpr float kSameSpot = 0.00001f;
}  // namespace

void WaveAxes(const eng::Vec3& start, const eng::Vec3& end, eng::Vec3& up, eng::Vec3& right) {
  const eng::Vec3 along = end - start;
  const float length = along.Magnitude();
  // Ends that meet give a zero direction instead of a division by almost nothing.
  const eng::Vec3 d = length > kSameSpot ? along * (1 / length) : eng::Vec3{};
  const eng::Quat facing = eng::Quat::LookRotation(d);
  up = facing * eng::Vec3::up;
  right = facing * eng::Vec3::right;
}

void BuildWavePoints(std::span<eng::Vec3> out, const eng::Vec3& start, const eng::Vec3& reach,
                     const eng::Vec3& up, const eng::Vec3& right, const WaveShape& shape) {
  // A single point would make segments zero and t 0/0.
  if (out.size() < 2) return;
  const float segments = static_cast<float>(out.size() - 1);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const float t = static_cast<float>(i) / segments;
    const float weight = shape.curve ? shape.curve->Evaluate(t) : 1.0f;
    const float a = shape.waveHeight * shape.springValue * weight;
    // Each unit of waveCount is half a turn: 4 gives two full turns.
    const float phase = t * shape.waveCount * eng::Mathf::PI;
    out[i] = start + (reach - start) * eng::Mathf::Clamp01(t) + up * (a * std::sin(phase)) +
             right * (a * std::cos(phase));
  }
}

}  // namespace game
