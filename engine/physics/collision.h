#pragma once
// What a collision callback is told. The pointers are valid for the call only.
#include <stdexcept>

#include "engine/math/vec3.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  // from the other collider toward this one
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

struct Collision {
  Collider* collider = nullptr;    // the other collider
  Rigidbody* rigidbody = nullptr;  // the other collider's body, if it has one
  GameObject* gameObject = nullptr;
  Transform* transform = nullptr;
  // The other's velocity minus this body's, as they went into the step: its component along the
  // contact normal is the closing speed.
  Vec3 relativeVelocity;
  int contactCount = 0;  // 1 while touching, 0 in OnCollisionExit
  ContactPoint contact;

  const ContactPoint& GetContact(int index) const {
    if (index < 0 || index >= contactCount) throw std::out_of_range("no such contact point");
    return contact;
  }
};

}  // namespace eng
