#pragma once
// Takes an animator's root motion instead of its transform: a rigid body moves itself by it, a
// redirector passes it to a body elsewhere.
#include "engine/data/interface_info.h"
#include "engine/math/vec3.h"

namespace eng {

class RootMotionSink {
 public:
  SF_INTERFACE("Eng.RootMotionSink")
  virtual ~RootMotionSink() = default;

  // worldDelta: this frame's root displacement in world space, over deltaTime seconds.
  virtual void ApplyRootMotion(const Vec3& worldDelta, float deltaTime) = 0;
};

}  // namespace eng
