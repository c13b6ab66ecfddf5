#pragma once
// Passes the root motion of the animator on its object to a rigid body elsewhere: a character
// whose figure is a child of the object that carries its body moves as a whole, instead of the
// figure walking away from its body. While it is enabled it is that animator's sink; disabled or
// destroyed, the animator moves its own transform again. The animator's root-motion switch still
// decides whether there is any motion to pass on.
#include "engine/anim/root_motion_sink.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/physics/rigidbody.h"

namespace eng {

class RootMotionToBody : public Component, public RootMotionSink {
  SF_TYPE(RootMotionToBody)

  Ref<Rigidbody> body;

  template <class V>
  void Fields(V& v) {
    v("body", body);
  }

  void OnEnable() override;
  void OnDisable() override;

  // The body is placed at once, so that motion of frames that no fixed step separates adds up.
  // Without a body (or with it disabled) the motion moves the animator's own object, as it would
  // without this component, so none is lost.
  void ApplyRootMotion(const Vec3& worldDelta, float deltaTime) override;
};

}  // namespace eng
