/*
 * Keeps one spring in the physics scene matching this component's fields. Enabling registers the
 * joint with the physics system and disabling removes it. In between, the setters only store a
 * value and set dirty_, and Sync carries the result to the scene, so several edits between two
 * steps cost one update.
 */
#include "engine/physics/spring_joint.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigidbody.h"

namespace eng {

SF_REGISTER(eng::SpringJoint, "Eng.SpringJoint", SF_BASES(eng::Component));

// The rope itself is made at the next fixed step, so that the fields a creator sets right after
// adding the joint are the ones it starts with.
void SpringJoint::OnEnable() {
  // Runs on every enable, so a joint switched off and on again is anchored where the object is
  // now, replacing any point set earlier.
  if (autoConfigure_) connectedAnchor_ = transform().TransformPoint(anchor_);
  world().Service<PhysicsSystem>().Add(*this);
}

void SpringJoint::OnDisable() {
  if (system_) system_->Remove(*this);
}

void SpringJoint::Sync() {
  if (!system_) return;
  PhysicsScene& scene = system_->scene();
  const Rigidbody* rb = GetComponent<Rigidbody>();
  const BodyId body = rb ? rb->bodyId() : BodyId{};
  if (body.IsNull() || !scene.IsValid(body)) {
    if (!warned_) {
      Log::Warning("SpringJoint on \"" + gameObject().name() +
                   "\" has no live Rigidbody on its object; it waits for one");
      warned_ = true;
    }
    // The scene may have dropped the spring already, so the handle is checked first. Clearing it
    // makes a later body get a new rope.
    if (!id_.IsNull() && scene.IsValid(id_)) scene.DestroySpring(id_);
    id_ = {};
    return;
  }
  SpringSettings s;
  s.minDistance = minDistance_;
  s.maxDistance = maxDistance_;
  s.spring = spring_;
  s.damper = damper_;
  s.massScale = massScale_;
  s.tolerance = tolerance_;
  // A spring belongs to the body it was created on, so a changed body id needs a new one, not an
  // update. Creation passes every field, which is why dirty_ is cleared there too.
  if (id_.IsNull() || !scene.IsValid(id_) || body != body_) {
    if (!id_.IsNull() && scene.IsValid(id_)) scene.DestroySpring(id_);
    s.connectedAnchor = connectedAnchor_;
    id_ = scene.CreateSpring(body, anchor_, s);
    body_ = body;
    dirty_ = false;
    return;
  }
  if (!dirty_) return;
  s.connectedAnchor = connectedAnchor_;
  scene.SetSpring(id_, anchor_, s);
  dirty_ = false;
}

void SpringJoint::SetAnchor(const Vec3& anchor) {
  anchor_ = anchor;
  dirty_ = true;
}

void SpringJoint::SetConnectedAnchor(const Vec3& point) {
  connectedAnchor_ = point;
  dirty_ = true;
}

void SpringJoint::SetSpring(float spring) {
  spring_ = spring;
  dirty_ = true;
}

void SpringJoint::SetDamper(float damper) {
  damper_ = damper;
  dirty_ = true;
}

void SpringJoint::SetMinDistance(float distance) {
  minDistance_ = distance;
  dirty_ = true;
}

void SpringJoint::SetMaxDistance(float distance) {
  maxDistance_ = distance;
  dirty_ = true;
}

void SpringJoint::SetTolerance(float tolerance) {
  tolerance_ = tolerance;
  dirty_ = true;
}

void SpringJoint::SetMassScale(float scale) {
  massScale_ = scale;
  dirty_ = true;
}

}  // namespace eng
