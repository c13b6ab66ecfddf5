#pragma once
// The answer of a point or ray query on the navigation mesh.
#include "engine/math/vec3.h"

namespace eng {

struct NavHit {
  Vec3 position;  // the point found on the mesh, or where a ray stopped
  Vec3 normal;    // for a ray stopped by an edge: the edge's flat normal, facing the ray
  float distance = 0;
  bool hit = false;
};

}  // namespace eng
