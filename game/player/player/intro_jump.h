#pragma once
// What the spawner needs of the first-launch intro jump: the way to leap and the node whose
// frame steers it in place of the camera.
#include "engine/core/transform.h"
#include "engine/math/vec3.h"

namespace game {

class IIntroJump {
 public:
  virtual void AimIntro(const eng::Vec3& dir, eng::Transform& overrideOrientation) = 0;

 protected:
  ~IIntroJump() = default;
};

}  // namespace game
