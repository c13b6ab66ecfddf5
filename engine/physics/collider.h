#pragma once
// The shape of an object for physics. On an object with a Rigidbody, or below one, it moves with
// that body; otherwise it is static (moving its transform from code moves it). A trigger reports
// overlaps (OnTriggerEnter / Stay / Exit) instead of stopping things.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/bounds.h"
#include "engine/math/vec3.h"
#include "engine/physics/handles.h"
#include "engine/physics/rigid_pose.h"
#include "engine/physics/shape_desc.h"

namespace eng {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component, private TransformWatcher {
  SF_TYPE(Collider)

  template <class V>
  void Fields(V& v) {
    v("isTrigger", isTrigger_);
  }

  void OnEnable() override;
  void OnDisable() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  Rigidbody* attachedRigidbody() const { return body_; }
  // World bounds; empty (zero size at the object) while the collider is not live.
  Bounds bounds() const;
  // The position itself when inside, else the nearest point on the surface.
  Vec3 ClosestPoint(const Vec3& position) const;

  ColliderId colliderId() const { return id_; }

 protected:
  Collider() = default;
  // The shape in the collider's own frame, scaled by the object's world scale.
  virtual ShapeDesc Shape(const Vec3& scale) const = 0;
  // Where that frame sits in the object's frame, before scaling.
  virtual Vec3 LocalCenter() const { return Vec3::zero; }
  virtual bool IsCharacter() const { return false; }
  // Subclasses call this when a field that shapes the collider changes.
  void ShapeChanged();
  bool Live() const { return system_ != nullptr && !id_.IsNull(); }
  PhysicsSystem* system() const { return system_; }

 private:
  friend class PhysicsSystem;

  void TransformChanged() override;

  bool isTrigger_ = false;

  PhysicsSystem* system_ = nullptr;
  ColliderId id_;
  Rigidbody* body_ = nullptr;
  int syncedLayer_ = 0;
  RigidPose syncedPose_;  // the object's pose (world, or relative to the body) last handed over
  // The transform's change stamp when syncedPose_ was last checked: an unmoved static collider
  // is skipped on it without reading its pose.
  std::uint64_t syncedStamp_ = 0;
  Vec3 scaledCenter_;  // LocalCenter scaled, as last handed over
  std::size_t liveIndex_ = 0;
  std::size_t movedIndex_ = kNotMoved;  // place in the system's list of colliders to look at
  static constexpr std::size_t kNotMoved = ~std::size_t{0};
};

}  // namespace eng
