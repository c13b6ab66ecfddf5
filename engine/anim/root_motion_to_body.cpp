/*
 * Passes the root motion of the Animator on the same object to a rigid body, or to its own
 * transform when that body cannot take it. It becomes the Animator's sink on enable and withdraws
 * on disable.
 */
#include "engine/anim/root_motion_to_body.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

SF_REGISTER(eng::RootMotionToBody, "Eng.RootMotionToBody", SF_BASES(eng::Component),
            SF_INTERFACES(eng::RootMotionSink));

namespace eng {

void RootMotionToBody::OnEnable() {
  Animator* animator = GetComponent<Animator>();
  if (!animator) {
    Log::Error("RootMotionToBody on \"" + gameObject().name() +
               "\" has no Animator on its object; it takes no root motion");
    return;
  }
  animator->SetRootMotionSink(this);
}

void RootMotionToBody::OnDisable() {
  Animator* animator = GetComponent<Animator>();
  // Withdraws only while still the sink, so one set by someone else since then stays in place.
  if (animator && animator->rootMotionSink() == this) animator->SetRootMotionSink(nullptr);
}

void RootMotionToBody::ApplyRootMotion(const Vec3& worldDelta, float /*deltaTime*/) {
  Rigidbody* target = body.Get();
  // A missing, inactive or disabled body leaves the motion to this object's transform.
  if (target && target->isActiveAndEnabled()) {
    target->SetPosition(target->position() + worldDelta);
    return;
  }
  transform().SetPosition(transform().position() + worldDelta);
}

}  // namespace eng
