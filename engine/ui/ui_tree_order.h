#pragma once
// Hierarchy order, as widgets draw: an object comes after its ancestors and after everything
// under its earlier siblings. Roots follow their scenes' order in the world, then their order in
// the scene.
#include "engine/core/transform.h"

namespace eng {

// Negative when a comes first, positive when b does, 0 for the same transform.
int CompareTreeOrder(const Transform& a, const Transform& b);

}  // namespace eng
