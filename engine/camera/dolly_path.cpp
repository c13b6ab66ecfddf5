#include "engine/camera/dolly_path.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"

namespace eng {

SF_REGISTER(eng::DollyPath, "Eng.DollyPath", SF_BASES(eng::Component));

float DollyPath::maxPosition() const {
  const int n = static_cast<int>(waypoints.size());
  if (n == 0) return 0;
  return static_cast<float>(looped ? n : n - 1);
}

Vec3 DollyPath::Waypoint(int index) const {
  const int n = static_cast<int>(waypoints.size());
  if (looped) {
    index %= n;
    if (index < 0) index += n;
  } else {
    index = Mathf::Clamp(index, 0, n - 1);
  }
  return waypoints[static_cast<std::size_t>(index)];
}

Vec3 DollyPath::EvaluatePosition(float position) const {
  if (waypoints.empty()) return transform().position();
  const float end = maxPosition();
  float p = std::isfinite(position) ? position : 0;
  p = looped && end > 0 ? Mathf::Repeat(p, end) : Mathf::Clamp(p, 0.0f, end);
  const int i = static_cast<int>(std::floor(p));
  const float t = p - static_cast<float>(i);
  // A Catmull-Rom segment between waypoints i and i + 1, shaped by their neighbours; the ends of
  // an open track repeat their end point, so the curve stops there instead of overshooting.
  const Vec3 a = Waypoint(i - 1), b = Waypoint(i), c = Waypoint(i + 1), d = Waypoint(i + 2);
  const float t2 = t * t, t3 = t2 * t;
  const Vec3 local = 0.5f * ((2 * b) + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                             (3 * b - a - 3 * c + d) * t3);
  return transform().TransformPoint(local);
}

}  // namespace eng
