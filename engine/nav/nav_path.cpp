/*
 * Sums the straight distances between neighbouring corners; fewer than two give 0.
 */
#include "engine/nav/nav_path.h"

namespace eng {

float NavPath::Length() const {
  float length = 0.0f;
  for (size_t i = 1; i < corners.size(); ++i) length += Vec3::Distance(corners[i - 1], corners[i]);
  return length;
}

}  // namespace eng
