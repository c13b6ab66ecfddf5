#pragma once
// The rope of a spring joint with a fixed world anchor, as one velocity change per fixed step.
//
// Outside the band [minDistance - tolerance, maxDistance + tolerance] a radial spring pulls the
// anchor point back toward the band with stiffness `spring` and damping `damper`, both read per
// kilogram of the body and multiplied by `massScale`, so a 70 kg hero and a 1 kg prop feel the
// same rope. The spring is integrated implicitly, so no stiffness makes it blow up.
//
// Beyond the maximum the rope is also inextensible: the load never pays it out. Its length
// starts at the distance it has when attached (moving an anchor farther away pays it out to the
// new distance) and is reeled in toward maxDistance, critically damped at the spring's rate
// (sqrt(spring * massScale) per second), until it reaches maxDistance + tolerance, where it
// stays. A swing started 25 % beyond its maximum is drawn in over a second or two and then swings
// as a pendulum that does not stretch, however heavy the hero or soft the spring.
#include <limits>

#include "engine/math/vec3.h"

namespace eng {

struct SpringSettings {
  Vec3 connectedAnchor;  // world space
  float minDistance = 0;
  float maxDistance = 0;
  float spring = 10;
  float damper = 0.2f;
  float massScale = 1;
  float tolerance = 0.025f;
};

struct RopeState {
  float length = std::numeric_limits<float>::infinity();  // infinite: taken at the next step
  float reelSpeed = 0;                                    // negative while reeling in
};

// The velocity change for a body whose anchor point is at anchorWorld and moves at velocity
// (after this step's other forces), so that after a step of dt the rope holds.
Vec3 SpringVelocityChange(const SpringSettings& settings, RopeState& rope, const Vec3& anchorWorld,
                          const Vec3& velocity, float dt);

}  // namespace eng
