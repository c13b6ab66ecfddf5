#pragma once
// One hit of a query. Kept by reference-safe handles, so a hit stored past its collider's
// destruction reads as empty instead of dangling.
#include "engine/core/ref.h"
#include "engine/math/vec3.h"

namespace eng {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;  // of the surface hit, toward the query
  float distance = 0;
  Ref<Collider> colliderRef;

  Collider* collider() const { return colliderRef.Get(); }
  Rigidbody* rigidbody() const;  // the collider's body, if any
  // The body's transform when the collider is on one, else the collider's own.
  Transform* transform() const;
};

}  // namespace eng
