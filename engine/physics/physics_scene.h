#pragma once
// The physics of one world, over Bullet, addressed by plain handles. Bodies carry the motion;
// colliders carry shapes, either on a body (they move with it) or on their own (static). The
// component layer (Rigidbody, the colliders, PhysicsSystem) drives this; it knows nothing of game
// objects.
//
// A fixed step applies the forces gathered since the last step, gravity, the drag rule and the
// springs, then steps Bullet once, then turns the contacts into enter / stay / exit events.
// Queries see colliders where they are now (moves by code take effect at once) and report hits in
// a fixed order: by distance, then by creation order, so a run repeats exactly.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/collision_flags.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/force_mode.h"
#include "engine/physics/handles.h"
#include "engine/physics/query_trigger_interaction.h"
#include "engine/physics/rigid_pose.h"
#include "engine/physics/rigidbody_constraints.h"
#include "engine/physics/shape_desc.h"
#include "engine/physics/spring_rope.h"

namespace eng {

struct BodyDesc {
  RigidPose pose;
  float mass = 1;
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;
  float angularDrag = 0.05f;
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool canSleep = true;  // a body the game drives every step must not fall asleep under it
};

struct ColliderDesc {
  ShapeDesc shape;
  BodyId body;     // null: a static collider
  RigidPose pose;  // relative to the body when on one, else in the world
  int layer = 0;
  bool isTrigger = false;
  bool isCharacter = false;  // a character controller's capsule, moved by MoveCharacter
};

struct QueryFilter {
  std::uint32_t layerMask = ~0u;
  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
  ColliderId ignore;  // one collider left out (a character's own capsule)
};

struct SceneHit {
  Vec3 point;
  Vec3 normal;  // from the collider toward the query
  float distance = 0;
  ColliderId collider;
  BodyId body;  // null for a static collider
};

enum class ContactPhase { Enter, Stay, Exit };

// One pair of colliders for one step. a was created before b.
struct ContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  ColliderId a;
  ColliderId b;
  Vec3 point;      // the first contact point (zero for triggers and exits)
  Vec3 normal;     // from b toward a
  Vec3 velocityA;  // the bodies' velocities going into the step (zero for static colliders)
  Vec3 velocityB;
};

struct CharacterSettings {
  float slopeLimit = 45;  // degrees: steeper ground is a wall
  float stepOffset = 0.3f;
  float skinWidth = 0.08f;
};

class PhysicsScene {
 public:
  PhysicsScene();
  ~PhysicsScene();
  PhysicsScene(const PhysicsScene&) = delete;
  PhysicsScene& operator=(const PhysicsScene&) = delete;

  // --- settings ---
  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);
  bool queriesHitTriggers() const;
  void SetQueriesHitTriggers(bool hit);
  const CollisionMatrix& matrix() const;
  void IgnoreLayerCollision(int a, int b, bool ignore = true);

  // --- bodies (a stale or null handle throws std::out_of_range) ---
  BodyId CreateBody(const BodyDesc& desc);
  void DestroyBody(BodyId body);  // its colliders become static where they stand
  bool IsValid(BodyId body) const;
  void SetBodyEnabled(BodyId body, bool enabled);

  RigidPose BodyPose(BodyId body) const;
  // The enabled bodies whose BodyPose the last step may have changed: those awake going into it
  // or coming out of it, and those placed since the step before (teleported, rebuilt). Every
  // other enabled body is where it was after the step before.
  std::span<const BodyId> MovedBodies() const;
  // The pose before the last step: drawing interpolates from it to BodyPose.
  RigidPose BodyPreviousPose(BodyId body) const;
  void TeleportBody(BodyId body, const RigidPose& pose);
  // Applied at the next step: a kinematic body travels there (and pushes what is in the way), a
  // dynamic one is placed there.
  void MoveBodyPosition(BodyId body, const Vec3& position);
  void MoveBodyRotation(BodyId body, const Quat& rotation);

  Vec3 Velocity(BodyId body) const;
  void SetVelocity(BodyId body, const Vec3& velocity);
  Vec3 AngularVelocity(BodyId body) const;  // radians per second
  void SetAngularVelocity(BodyId body, const Vec3& velocity);
  void AddForce(BodyId body, const Vec3& force, ForceMode mode);
  void AddTorque(BodyId body, const Vec3& torque, ForceMode mode);

  float Mass(BodyId body) const;
  void SetMass(BodyId body, float mass);  // at least 1e-7, as a zero mass would be static
  bool IsKinematic(BodyId body) const;
  void SetKinematic(BodyId body, bool kinematic);
  bool UsesGravity(BodyId body) const;
  void SetUseGravity(BodyId body, bool use);
  float Drag(BodyId body) const;
  void SetDrag(BodyId body, float drag);
  float AngularDrag(BodyId body) const;
  void SetAngularDrag(BodyId body, float drag);
  RigidbodyConstraints Constraints(BodyId body) const;
  void SetConstraints(BodyId body, RigidbodyConstraints constraints);
  bool CanSleep(BodyId body) const;
  void SetCanSleep(BodyId body, bool canSleep);
  bool IsSleeping(BodyId body) const;
  void WakeUp(BodyId body);
  void Sleep(BodyId body);

  // --- colliders ---
  // A bad shape (a mesh that fails its checks, a capsule axis other than 0..2, a size that is
  // not finite) throws std::invalid_argument, and so does a mesh asked to be a trigger, a
  // character or part of a body: Bullet's meshes are hollow and static. A layer outside 0..31
  // throws std::out_of_range.
  ColliderId CreateCollider(const ColliderDesc& desc);
  // Raises exit events for the pairs it was in (see RemovalEvents).
  void DestroyCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;
  void SetColliderEnabled(ColliderId collider, bool enabled);  // disabling raises exit events
  bool IsColliderEnabled(ColliderId collider) const;
  // Moves the collider onto a body (pose relative to it) or off any body (pose in the world).
  void AttachCollider(ColliderId collider, BodyId body, const RigidPose& pose);
  void SetColliderPose(ColliderId collider, const RigidPose& pose);
  RigidPose ColliderWorldPose(ColliderId collider) const;
  void SetColliderShape(ColliderId collider, const ShapeDesc& shape);
  void SetColliderLayer(ColliderId collider, int layer);
  int ColliderLayer(ColliderId collider) const;
  void SetColliderTrigger(ColliderId collider, bool trigger);
  bool IsColliderTrigger(ColliderId collider) const;
  BodyId ColliderBody(ColliderId collider) const;
  // Creation order: smaller is older.
  std::uint64_t ColliderOrder(ColliderId collider) const;
  Bounds ColliderBounds(ColliderId collider) const;
  // The point itself when inside, else the nearest point on the collider's surface.
  Vec3 ClosestPoint(ColliderId collider, const Vec3& point) const;

  // --- springs with a fixed world anchor ---
  // anchor is on the body, in its frame. The rope starts slack at its current length.
  SpringId CreateSpring(BodyId body, const Vec3& anchor, const SpringSettings& settings);
  // Moving either anchor pays the rope out to the new distance where that is longer; changing
  // lengths and strengths leaves the rope as it is.
  void SetSpring(SpringId spring, const Vec3& anchor, const SpringSettings& settings);
  void DestroySpring(SpringId spring);
  bool IsValid(SpringId spring) const;

  // --- the step ---
  void Step(float dt);
  // Contact and trigger events of the last step, pairs in creation order. A solid pair staying
  // in touch where neither side moved (each static or a body asleep through the step) is resting:
  // it is held, so that it stays or exits once either side wakes, but it has no event, and a
  // sleeping city costs nothing here.
  std::span<const ContactEvent> Events() const;
  // The pairs in touch after the last step, resting ones included.
  std::size_t TouchingPairs() const;
  // Exit events raised by disabling or destroying colliders since the last clear; the caller
  // dispatches them at once, while both colliders still exist.
  std::span<const ContactEvent> RemovalEvents() const;
  void ClearRemovalEvents();

  // --- queries (direction need not be unit; a zero direction hits nothing) ---
  bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
               const QueryFilter& filter, SceneHit* hit = nullptr) const;
  // Every collider the ray meets, nearest first, one hit each; returns how many were written
  // (the nearest out.size() when there are more).
  int RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                 const QueryFilter& filter, std::span<SceneHit> out) const;
  bool SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                  const QueryFilter& filter, SceneHit* hit = nullptr) const;
  int SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                    const QueryFilter& filter, std::span<SceneHit> out) const;
  bool BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
               const Quat& orientation, float maxDistance, const QueryFilter& filter,
               SceneHit* hit = nullptr) const;
  int BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                 const Quat& orientation, float maxDistance, const QueryFilter& filter,
                 std::span<SceneHit> out) const;
  bool CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                   float maxDistance, const QueryFilter& filter, SceneHit* hit = nullptr) const;
  // Colliders touching the volume, in creation order; returns how many were written.
  int OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter,
                    std::span<ColliderId> out) const;
  int OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                 const QueryFilter& filter, std::span<ColliderId> out) const;
  // How many colliders touch the volume (not limited by any buffer).
  int CountOverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) const;
  int CountOverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                      const QueryFilter& filter) const;
  bool CheckSphere(const Vec3& center, float radius, const QueryFilter& filter) const;

  // --- characters ---
  // Collide-and-slide of a character capsule by motion, with stepping and slope rules; the
  // collider's world pose is updated. canStep: the character stood on ground before this move.
  CollisionFlags MoveCharacter(ColliderId character, const Vec3& motion,
                               const CharacterSettings& settings, bool canStep);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
