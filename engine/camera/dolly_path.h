#pragma once
// A track for a virtual camera to ride: waypoints in this object's own space (so the track moves
// and turns with it), joined by a smooth curve that passes through each one. A position along
// the track is counted in waypoints: 0 is the first, 1 the second, and so on; a looped track
// runs on from the last back to the first.
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace eng {

class DollyPath final : public Component {
  SF_TYPE(DollyPath)

  std::vector<Vec3> waypoints;
  bool looped = false;

  template <class V>
  void Fields(V& v) {
    v("waypoints", waypoints);
    v("looped", looped);
  }

  // The last position on the track: the waypoint count less one, or the count when looped.
  float maxPosition() const;
  // The world point at position, clamped to the track (wrapped round a looped one). Without
  // waypoints it is this object's position.
  Vec3 EvaluatePosition(float position) const;

 private:
  Vec3 Waypoint(int index) const;  // wrapped or clamped into range
};

}  // namespace eng
