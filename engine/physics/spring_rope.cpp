#include "engine/physics/spring_rope.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Implicit Euler on the radial line: the new radial speed already feels the spring at the end of
// the step, which is what keeps a stiff spring stable at the fixed step length.
float ImplicitRadialSpeed(float radialSpeed, float stretch, float k, float c, float dt) {
  return (radialSpeed - dt * k * stretch) / (1.0f + dt * c + dt * dt * k);
}

}  // namespace

Vec3 SpringVelocityChange(const SpringSettings& s, RopeState& rope, const Vec3& anchorWorld,
                          const Vec3& velocity, float dt) {
  if (!(dt > 0.0f)) return Vec3::zero;
  const Vec3 offset = anchorWorld - s.connectedAnchor;
  const float distance = offset.Magnitude();
  if (!(distance > 1e-6f) || !std::isfinite(distance)) return Vec3::zero;

  const float tolerance = std::max(s.tolerance, 0.0f);
  const float hi = std::max(std::max(s.maxDistance, s.minDistance), 0.0f) + tolerance;
  const float lo = std::max(std::min(s.maxDistance, s.minDistance), 0.0f) - tolerance;
  const float scale = std::max(s.massScale, 0.0f);
  const float k = std::max(s.spring, 0.0f) * scale;
  const float c = std::max(s.damper, 0.0f) * scale;

  const Vec3 outward = offset / distance;
  const float radial = Vec3::Dot(velocity, outward);
  float stretch = 0.0f;
  if (distance > hi) stretch = distance - hi;
  if (distance < lo) stretch = distance - lo;  // negative: pushes out
  Vec3 result = velocity;
  if (stretch != 0.0f) {
    result += outward * (ImplicitRadialSpeed(radial, stretch, k, c, dt) - radial);
  }

  rope.length = std::min(rope.length, distance);
  if (rope.length > hi) {
    // Reeled toward the maximum itself, so that it arrives at the band's edge in finite time.
    const float excess = rope.length - (hi - tolerance);
    const float omega = std::sqrt(k);
    rope.reelSpeed = (rope.reelSpeed - dt * k * excess) / (1.0f + dt * 2.0f * omega + dt * dt * k);
    rope.length += rope.reelSpeed * dt;
  }
  if (rope.length <= hi) {
    rope.length = hi;
    rope.reelSpeed = 0;
  }
  const Vec3 predicted = offset + result * dt;
  const float predictedLength = predicted.Magnitude();
  if (predictedLength > rope.length) {
    // Put the end of the step back on the rope's sphere; only the part of the motion that would
    // lengthen the rope is taken away.
    const Vec3 held = predicted * (rope.length / predictedLength);
    result = (held - offset) / dt;
  }
  return result - velocity;
}

}  // namespace eng
