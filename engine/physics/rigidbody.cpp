/*
 * Keeps a body's settings in the component and, while it is live, passes changes on to the scene
 * under id_. Enabling hands the component to PhysicsSystem, which creates the body from the stored
 * fields, so settings changed while disabled take effect then. Velocities, forces and sleep exist
 * only in the scene: without a body they read as zero or false, and setting them does nothing.
 * Transform changes wait for the next step, but SetPosition and SetRotation teleport the body at
 * once.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/physics/physics_system.h"

namespace eng {

SF_REGISTER_ENUM(eng::RigidbodyInterpolation, "Eng.RigidbodyInterpolation", None, Interpolate);
SF_REGISTER(eng::Rigidbody, "Eng.Rigidbody", SF_BASES(eng::Component));

void Rigidbody::OnEnable() {
  // Written as a negated test so that NaN, which compares false with everything, is caught too;
  // isfinite then stops infinity.
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    Log::Error("Rigidbody on \"" + gameObject().name() + "\": mass " + std::to_string(mass_) +
               " is not a positive number; 1 is used");
    mass_ = 1;
  }
  world().Service<PhysicsSystem>().Add(*this);
}

// This only lists the body; SyncTransforms later compares its pose with written_ and teleports it
// if they differ.
void Rigidbody::TransformChanged() {
  if (system_) system_->BodyMoved(*this);
}

// The system clears system_ when it is destroyed first, so a late disable does nothing.
void Rigidbody::OnDisable() {
  if (system_) system_->Remove(*this);
}

void Rigidbody::SetInterpolation(RigidbodyInterpolation mode) {
  interpolation_ = mode;
  if (system_) system_->InterpolationChanged(*this);
}

Vec3 Rigidbody::velocity() const { return Live() ? system_->scene().Velocity(id_) : Vec3::zero; }

void Rigidbody::SetVelocity(const Vec3& v) {
  if (Live()) system_->scene().SetVelocity(id_, v);
}

Vec3 Rigidbody::angularVelocity() const {
  return Live() ? system_->scene().AngularVelocity(id_) : Vec3::zero;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
  if (Live()) system_->scene().SetAngularVelocity(id_, w);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
  if (Live()) system_->scene().AddForce(id_, force, mode);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
  if (Live()) system_->scene().AddTorque(id_, torque, mode);
}

// With interpolation on, this can differ from the transform: between steps at x = 1 and x = 2, a
// quarter of the way on, the transform shows 1.25 and this returns 2.
Vec3 Rigidbody::position() const {
  return Live() ? system_->scene().BodyPose(id_).position : transform().position();
}

Quat Rigidbody::rotation() const {
  return Live() ? system_->scene().BodyPose(id_).rotation : transform().rotation();
}

void Rigidbody::SetPosition(const Vec3& position) {
  transform().SetPosition(position);
  if (!Live()) return;
  // The rotation comes from the scene because the transform may hold an interpolated one.
  RigidPose pose = system_->scene().BodyPose(id_);
  pose.position = position;
  system_->scene().TeleportBody(id_, pose);
  // Read back from the transform, which may round. The write above counted as a move, and matching
  // written_ keeps the next sync from teleporting the body again.
  written_ = {transform().position(), transform().rotation()};
}

void Rigidbody::SetRotation(const Quat& rotation) {
  transform().SetRotation(rotation);
  if (!Live()) return;
  RigidPose pose = system_->scene().BodyPose(id_);
  pose.rotation = rotation;
  system_->scene().TeleportBody(id_, pose);
  written_ = {transform().position(), transform().rotation()};
}

// The transform is left alone here; WriteBack brings it the result after the step.
void Rigidbody::MovePosition(const Vec3& position) {
  if (Live()) system_->scene().MoveBodyPosition(id_, position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
  if (Live()) system_->scene().MoveBodyRotation(id_, rotation);
}

void Rigidbody::SetMass(float mass) {
  // Unlike OnEnable, which falls back to 1, a bad value here leaves the old mass in force.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Rigidbody on \"" + gameObject().name() + "\": mass " + std::to_string(mass) +
               " is refused; it must be a positive number");
    return;
  }
  mass_ = mass;
  if (Live()) system_->scene().SetMass(id_, mass);
}

void Rigidbody::SetDrag(float drag) {
  drag_ = drag;
  if (Live()) system_->scene().SetDrag(id_, drag);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = drag;
  if (Live()) system_->scene().SetAngularDrag(id_, drag);
}

void Rigidbody::SetUseGravity(bool use) {
  useGravity_ = use;
  if (Live()) system_->scene().SetUseGravity(id_, use);
}

void Rigidbody::SetKinematic(bool kinematic) {
  isKinematic_ = kinematic;
  if (Live()) system_->scene().SetKinematic(id_, kinematic);
}

// PhysicsSystem::Add reads this for a new body, so frozen axes survive disabling.
RigidbodyConstraints Rigidbody::constraints() const {
  RigidbodyConstraints c = RigidbodyConstraints::None;
  if (freezeX_) c = c | RigidbodyConstraints::FreezeRotationX;
  if (freezeY_) c = c | RigidbodyConstraints::FreezeRotationY;
  if (freezeZ_) c = c | RigidbodyConstraints::FreezeRotationZ;
  return c;
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  freezeX_ = HasFlag(c, RigidbodyConstraints::FreezeRotationX);
  freezeY_ = HasFlag(c, RigidbodyConstraints::FreezeRotationY);
  freezeZ_ = HasFlag(c, RigidbodyConstraints::FreezeRotationZ);
  if (Live()) system_->scene().SetConstraints(id_, c);
}

// Replaces the whole set: passing false also frees axes that were frozen one by one.
void Rigidbody::SetFreezeRotation(bool freeze) {
  SetConstraints(freeze ? RigidbodyConstraints::FreezeRotation : RigidbodyConstraints::None);
}

void Rigidbody::SetCanSleep(bool canSleep) {
  canSleep_ = canSleep;
  if (Live()) system_->scene().SetCanSleep(id_, canSleep);
}

bool Rigidbody::IsSleeping() const { return Live() && system_->scene().IsSleeping(id_); }

void Rigidbody::WakeUp() {
  if (Live()) system_->scene().WakeUp(id_);
}

void Rigidbody::Sleep() {
  if (Live()) system_->scene().Sleep(id_);
}

}  // namespace eng
