#pragma once
// A hit spark at a point: what the hero's hit handling asks of the scene's effects manager (the
// scene registry's effectsManager, which implements it).
#include "engine/math/vec3.h"

namespace game {

class IHitParticles {
 public:
  virtual void ShowHitSpark(const eng::Vec3& position) = 0;

 protected:
  ~IHitParticles() = default;
};

}  // namespace game
