/*
 * Supplies direction and angle tests that give defined results for awkward input. Lengths are
 * checked before dividing, and cosines are clamped before acos, since rounding can push them just
 * past 1, where acos yields NaN.
 */
#include "game/player/traversal/traversal_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game::traversal {

namespace {
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kMaxWallTilt = 1;  // degrees
}  // namespace

eng::Vec3 SafeNormalized(const eng::Vec3& v) {
  const float m = v.Magnitude();
  return m > kTinyLength ? v * (1 / m) : eng::Vec3{};
}

float WallTilt(const eng::Vec3& intoWall) {
  const float lengths = intoWall.Magnitude();
  // The result of -90 makes IsClimbableWall refuse a contact without direction.
  if (lengths < 1e-15f) return -90;
  const float c = std::clamp(eng::Vec3::Dot(intoWall, eng::Vec3::up) / lengths, -1.0f, 1.0f);
  return std::acos(c) * kDegreesPerRadian - 90;
}

bool IsClimbableWall(const eng::Vec3& intoWall) {
  return std::fabs(WallTilt(intoWall)) < kMaxWallTilt;
}

bool AreVectorsOpposite(const eng::Vec3& a, const eng::Vec3& b) {
  const float d = eng::Vec3::Dot(SafeNormalized(a), SafeNormalized(b));
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(d), 1.0f), 8 * std::numeric_limits<float>::epsilon());
  return std::fabs(-1 - d) < tolerance;
}

eng::Vec3 FindForwardVectorOnWall(const eng::Vec3& camFlat, const eng::Vec3& planeRight) {
  const eng::Vec3 cam = SafeNormalized(camFlat);
  if (cam.SqrMagnitude() == 0) return planeRight;
  // At 60 degrees from planeRight the result is about 0.87 up and 0.5 along it; at 90 degrees it
  // is straight up.
  const float alpha =
      std::acos(std::clamp(eng::Vec3::Dot(cam, SafeNormalized(planeRight)), -1.0f, 1.0f));
  return eng::Vec3::up * std::sin(alpha) + planeRight * std::cos(alpha);
}

}  // namespace game::traversal
