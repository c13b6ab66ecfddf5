#pragma once
// What healing needs of the floating combat numbers: the scene's number spawner (reached through
// the scene registry's comboSpawner) shows a healed amount above a point.
#include "engine/math/vec3.h"

namespace game {

class IHealthNumbers {
 public:
  virtual void SpawnHealth(int amount, const eng::Vec3& position) = 0;

 protected:
  ~IHealthNumbers() = default;
};

}  // namespace game
