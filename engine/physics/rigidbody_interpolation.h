#pragma once

namespace eng {

// Interpolate draws a body between its last two fixed-step poses, so it moves smoothly when
// frames and fixed steps do not line up.
enum class RigidbodyInterpolation { None, Interpolate };

}  // namespace eng
