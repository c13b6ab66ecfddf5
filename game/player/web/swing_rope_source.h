#pragma once
// What a grappling rope needs of the swing that owns it (a component on the hero's swing state).
#include "engine/math/vec3.h"

namespace game {

class ISwingRopeSource {
 public:
  // False while not attached: the rope keeps its last points.
  virtual bool HasAttachPoint() const = 0;
  virtual eng::Vec3 AttachPoint() const = 0;
  // Where the rope leaves the hero's hand.
  virtual eng::Vec3 RopeHandPosition() const = 0;

 protected:
  ~ISwingRopeSource() = default;
};

}  // namespace game
