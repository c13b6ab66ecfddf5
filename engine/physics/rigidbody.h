#pragma once
// A body that physics moves: its colliders and those of child objects without a body of their
// own move with it. The object's transform follows the body after each fixed step; moving the
// transform from code places the body there (a teleport) before the next step.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/handles.h"
#include "engine/physics/rigid_pose.h"
#include "engine/physics/rigidbody_constraints.h"
#include "engine/physics/rigidbody_interpolation.h"

namespace eng {

class PhysicsSystem;

class Rigidbody : public Component, private TransformWatcher {
  SF_TYPE(Rigidbody)

  template <class V>
  void Fields(V& v) {
    v("mass", mass_);
    v("drag", drag_);
    v("angularDrag", angularDrag_);
    v("useGravity", useGravity_);
    v("isKinematic", isKinematic_);
    v("interpolation", interpolation_);
    v("freezeRotationX", freezeX_);
    v("freezeRotationY", freezeY_);
    v("freezeRotationZ", freezeZ_);
    v("canSleep", canSleep_);
  }

  void OnEnable() override;
  void OnDisable() override;

  // --- motion ---
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);  // ignored while kinematic
  Vec3 angularVelocity() const;            // radians per second
  void SetAngularVelocity(const Vec3& velocity);
  // Force and Acceleration build up until the next fixed step; Impulse and VelocityChange act
  // at once.
  void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

  // The body's pose as physics has it (not interpolated). Setting it teleports the body and its
  // transform.
  Vec3 position() const;
  void SetPosition(const Vec3& position);
  Quat rotation() const;
  void SetRotation(const Quat& rotation);
  // Applied at the next fixed step: a kinematic body travels there, pushing what is in the way;
  // a dynamic one is placed there.
  void MovePosition(const Vec3& position);
  void MoveRotation(const Quat& rotation);

  // --- settings ---
  float mass() const { return mass_; }
  void SetMass(float mass);  // values not above 0 are an error and leave the mass
  // The game's damping: v *= 1 / (1 + drag * dt) each step; 1000 or more pins the body.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation mode);
  RigidbodyConstraints constraints() const;
  void SetConstraints(RigidbodyConstraints constraints);
  bool freezeRotation() const { return freezeX_ && freezeY_ && freezeZ_; }
  void SetFreezeRotation(bool freeze);
  // A body the game drives every step (the hero) must never fall asleep under it.
  bool canSleep() const { return canSleep_; }
  void SetCanSleep(bool canSleep);
  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  BodyId bodyId() const { return id_; }

 private:
  friend class PhysicsSystem;

  void TransformChanged() override;
  bool Live() const { return system_ != nullptr && !id_.IsNull(); }

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
  bool freezeX_ = false;
  bool freezeY_ = false;
  bool freezeZ_ = false;
  bool canSleep_ = true;

  PhysicsSystem* system_ = nullptr;
  BodyId id_;
  RigidPose written_;  // the transform's pose as physics last wrote it
  std::size_t liveIndex_ = 0;
  std::size_t movedIndex_ = kNotMoved;  // place in the system's list of bodies to look at
  bool interpolating_ = false;          // in the system's list of bodies drawn between poses
  static constexpr std::size_t kNotMoved = ~std::size_t{0};
};

}  // namespace eng
