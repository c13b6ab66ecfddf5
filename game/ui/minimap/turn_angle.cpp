#include "game/ui/minimap/turn_angle.h"

#include <cmath>

namespace game {
namespace {

// Below this squared length a direction is too short to have one.
constexpr float kShortSqr = 1e-10f;
// Far beyond the city; keeps the rounding inside an int.
constexpr float kMaxMetres = 1e9f;

}  // namespace

eng::Vec3 Flattened(const eng::Vec3& v) { return {v.x, 0, v.z}; }

float TurnAngle(const eng::Vec3& from, const eng::Vec3& to) {
  if (from.SqrMagnitude() < kShortSqr || to.SqrMagnitude() < kShortSqr) return 0;
  const float angle = eng::Vec3::Angle(from, to);
  // The cross product's height says which way round: up for clockwise seen from above.
  const float up = eng::Vec3::Cross(from, to).y;
  return up < 0 ? -angle : angle;
}

std::string MetresText(float metres) {
  const float bounded = std::isnan(metres) ? kMaxMetres : std::fmin(std::fabs(metres), kMaxMetres);
  return std::to_string(static_cast<long>(std::lround(bounded))) + "m";
}

}  // namespace game
