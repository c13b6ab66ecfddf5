#pragma once

namespace eng {

// How AddForce reads its vector. Force and Acceleration build up until the next fixed step and act
// over it; Impulse and VelocityChange change the velocity at once.
enum class ForceMode {
  Force,           // newtons: scaled by 1 / mass and the step length
  Acceleration,    // m/s^2: scaled by the step length, mass ignored
  Impulse,         // N*s: scaled by 1 / mass
  VelocityChange,  // m/s: added as it is
};

}  // namespace eng
