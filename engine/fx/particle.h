#pragma once
// One live particle, in its system's simulation space (see ParticleSystem::simulationToWorld).
// The renderer draws each as a camera-facing quad of size and colour.
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

struct Particle {
  Vec3 position;
  Vec3 velocity;  // units per second
  Color color;
  float size = 1;
  float age = 0;  // seconds since it was emitted
  float lifetime = 1;
};

}  // namespace eng
