#pragma once
// What the hero's hit handling needs of the scene's effects manager (the scene registry's
// effectsManager): a hit spark at a point.
#include "engine/math/vec3.h"

namespace game {

class IHitParticles {
 public:
  virtual void PlayHitParticle(const eng::Vec3& position) = 0;

 protected:
  ~IHitParticles() = default;
};

}  // namespace game
