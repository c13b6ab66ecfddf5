/*
 * Ties a collider to the PhysicsSystem: enabling adds it, disabling removes it, and changes in
 * between are forwarded. A collider can have a system but a null id, meaning it is known but not
 * live; edits then offer it to Add again instead of updating it.
 */
#include "engine/physics/collider.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

SF_REGISTER(eng::Collider, "Eng.Collider", SF_BASES(eng::Component));

void Collider::TransformChanged() {
  if (system_) system_->ColliderMoved(*this);
}

void Collider::OnEnable() { world().Service<PhysicsSystem>().Add(*this); }

void Collider::OnDisable() {
  if (system_) system_->Remove(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  if (!system_) return;
  if (id_.IsNull()) {
    system_->Add(*this);  // it may have been left out for being what it no longer is
  } else {
    system_->SetTrigger(*this, trigger);
  }
}

void Collider::ShapeChanged() {
  if (!system_) return;
  if (id_.IsNull()) {
    // The new shape may be one the system can take, so it gets another chance.
    system_->Add(*this);
  } else {
    system_->ReshapeCollider(*this);
  }
}

Bounds Collider::bounds() const {
  if (!Live()) return Bounds(transform().position(), Vec3::zero);
  return system_->scene().ColliderBounds(id_);
}

Vec3 Collider::ClosestPoint(const Vec3& position) const {
  // Same answer as for a point inside, so callers cannot tell the two apart.
  if (!Live()) return position;
  return system_->scene().ClosestPoint(id_, position);
}

}  // namespace eng
