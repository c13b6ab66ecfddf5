#pragma once
// What a forced skin change needs of the player spawner (the scene registry's playerSpawner):
// the player put back where it stands, in the walking state.
#include "engine/core/transform.h"

namespace game {

class IPlayerRespawner {
 public:
  virtual void RespawnPlayer(eng::Transform& at, bool withEffect) = 0;

 protected:
  ~IPlayerRespawner() = default;
};

}  // namespace game
