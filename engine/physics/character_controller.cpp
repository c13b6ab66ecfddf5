/*
 * Moves an upright capsule through the physics scene and writes the result back to the transform.
 * Move syncs the collider, lets the scene resolve the motion, then derives position, contact flags
 * and velocity from the outcome. SimpleMove builds a falling speed on top of Move and relies on
 * the grounded state it leaves behind.
 */
#include "engine/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

namespace eng {

SF_REGISTER(eng::CharacterController, "Eng.CharacterController", SF_BASES(eng::Collider));

void CharacterController::SetCenter(const Vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CharacterController::SetRadius(float radius) {
  radius_ = radius;
  ShapeChanged();
}

void CharacterController::SetHeight(float height) {
  height_ = height;
  ShapeChanged();
}

// Always upright: the radius takes the larger sideways scale, the height the vertical one.
ShapeDesc CharacterController::Shape(const Vec3& scale) const {
  const float across = std::max(std::fabs(scale.x), std::fabs(scale.z));
  // The floors keep the capsule valid: radius 0.5 and height 2 at scale (3, 1, 1) give r 1.5, so
  // the height is raised from 2 to 3.
  const float r = std::max(radius_ * across, 1e-3f);
  return ShapeDesc::Capsule(r, std::max(height_ * std::fabs(scale.y), 2 * r), 1);
}

CollisionFlags CharacterController::Move(const Vec3& motion) {
  if (!Live()) return CollisionFlags::None;
  PhysicsSystem& physics = *system();
  PhysicsScene& scene = physics.scene();
  // The object may have been placed by code since the last move.
  physics.SyncCollider(*this);
  const Vec3 before = transform().position();
  // Too small to try: flags and velocity are cleared, but grounded_ keeps the answer of the last
  // real move.
  if (motion.Magnitude() < minMoveDistance_) {
    velocity_ = Vec3::zero;
    return flags_ = CollisionFlags::None;
  }
  CharacterSettings settings;
  settings.slopeLimit = slopeLimit_;
  settings.stepOffset = stepOffset_;
  settings.skinWidth = skinWidth_;
  const ColliderId id = colliderId();
  // Takes grounded_ as the previous move left it; the next line replaces it.
  flags_ = scene.MoveCharacter(id, motion, settings, grounded_);
  grounded_ = HasFlag(flags_, CollisionFlags::Below);
  const Vec3 centre = scene.ColliderWorldPose(id).position;
  // The scene reports the capsule's centre, the transform wants the object's origin. With center
  // (0, 1, 0), scale 2 and no rotation, a centre at y 5 puts the object at y 3.
  const Vec3 offset = transform().rotation() * Vec3::Scale(center_, transform().lossyScale());
  transform().SetPosition(centre - offset);
  physics.SyncCollider(*this);  // takes the transform's own rounding of the new position
  const float dt = world().clock().deltaTime();
  velocity_ = dt > 0 ? (transform().position() - before) / dt : Vec3::zero;
  return flags_;
}

bool CharacterController::SimpleMove(const Vec3& speed) {
  const float dt = world().clock().deltaTime();
  const Vec3 gravity = Live() ? system()->scene().gravity() : Vec3{0, -9.81f, 0};
  // On the ground only one frame's pull remains, still pressing the capsule down: at -9.81 and
  // 0.02 s, about 0.004 m.
  if (grounded_) fallSpeed_ = 0;
  fallSpeed_ += gravity.y * dt;
  Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
  // Cleared on landing too, so a Move that leaves the ground before the next call does not inherit
  // the old fall.
  if (grounded_) fallSpeed_ = 0;
  return grounded_;
}

}  // namespace eng
