#pragma once
// A healed amount shown above a point: what healing asks of the scene's number spawner (the scene
// registry's comboSpawner, which implements it).
#include "engine/math/vec3.h"

namespace game {

class IHealthNumbers {
 public:
  virtual void ShowHealAmount(int amount, const eng::Vec3& position) = 0;

 protected:
  ~IHealthNumbers() = default;
};

}  // namespace game
