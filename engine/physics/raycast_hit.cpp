/*
 * Looks up the collider's body when asked, not when the query ran, and gives null once the
 * collider is gone.
 */
#include "engine/physics/raycast_hit.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace eng {

Rigidbody* RaycastHit::rigidbody() const {
  const Collider* c = collider();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  const Collider* c = collider();
  if (!c) return nullptr;
  if (Rigidbody* body = c->attachedRigidbody()) return &body->transform();
  return &c->transform();
}

}  // namespace eng
