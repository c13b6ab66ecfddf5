#pragma once
// A path as a line of corners over the mesh, reused between queries so a caller that keeps one
// allocates only while it grows.
#include <vector>

#include "engine/math/vec3.h"

namespace eng {

enum class NavPathStatus {
  Complete,  // reaches the destination
  Partial,   // the destination is cut off; the path ends at the nearest reachable point
  Invalid,   // no path: the start or the destination is too far from the mesh
};

struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<Vec3> corners;  // first is the start on the mesh, last is where the path ends

  void Clear() {
    status = NavPathStatus::Invalid;
    corners.clear();
  }
  float Length() const;
};

}  // namespace eng
