#pragma once
// The inside of PhysicsScene: Bullet's objects, our per-body and per-collider records and the
// buffers the step and the queries reuse. Shared by the scene's source files only.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/object_blocks.h"
#include "engine/physics/physics_scene.h"

namespace eng {

namespace physics_detail {

inline constexpr std::uint32_t kNone = 0xffffffffu;

// What a Bullet object stands for; kept in its user index, the slot in user index 2.
enum class ObjectKind : int { Body = 1, Collider = 2 };

using ObjectBlock = ObjectBlocks<btCollisionObject>;
using BodyBlock = ObjectBlocks<btRigidBody>;

// What the step reads of every touching pair comes first, in one cache line.
struct ColliderState {
  PhysicsScene::Impl* owner = nullptr;
  std::uint32_t generation = 0;
  bool alive = false;
  bool trigger = false;
  bool character = false;
  bool enabled = true;
  std::uint64_t serial = 0;
  std::uint32_t body = kNone;
  int layer = 0;
  ShapeDesc desc;
  std::unique_ptr<btTriangleIndexVertexArray> meshData;
  std::unique_ptr<btCollisionShape> shape;
  RigidPose pose;  // relative to the body, or in the world
  // Static colliders, triggers and characters have a Bullet object of their own; a body's solid
  // colliders are its shape instead (the only one, or children of its compound).
  ObjectBlock::Ptr object;
  bool inWorld = false;

  bool OwnsObject() const { return body == kNone || trigger || character; }
};

// The fields every step reads of a body come first.
struct BodyState {
  std::uint32_t generation = 0;
  bool alive = false;
  bool enabled = true;
  bool inWorld = false;
  bool kinematic = false;
  // Asleep going into the last step with the same velocity as the step before: Bullet left its
  // contacts as they were, and so do we.
  bool quiet = false;
  bool awakeIntoStep = false;          // active when the last step began
  bool placed = false;                 // its pose set from outside the step since the last step
  bool offsetIsIdentity = true;        // the usual case: the frame is the Bullet body's own
  Vec3 stepVelocity;                   // the velocity going into the last step, for contact reports
  std::uint32_t stirredIndex = kNone;  // place in Impl::stirred
  std::uint32_t groupBits = 0;         // layers of the solid children
  BodyBlock::Ptr rigid;
  bool useGravity = true;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  float mass = 1;
  float drag = 0;
  float angularDrag = 0.05f;
  Vec3 force;         // newtons, until the next step
  Vec3 acceleration;  // m/s^2, until the next step
  Vec3 torque;        // N*m
  Vec3 angularAcceleration;
  // Several solid colliders share a compound; a single one is the body's shape itself, the
  // Bullet body sitting at its centre (`offset` in the body's frame). Compounds cost an
  // allocation for every new pair they meet, so the common single-collider body avoids them.
  std::unique_ptr<btCompoundShape> compound;
  btTransform offset = btTransform::getIdentity();
  std::vector<std::uint32_t> solids;     // compound child i is collider solids[i]
  std::vector<std::uint32_t> triggers;   // trigger colliders riding on the body
  std::vector<std::uint32_t> colliders;  // every collider attached, enabled or not
  RigidbodyConstraints constraints = RigidbodyConstraints::None;
  bool canSleep = true;
  Vec3 movePosition;
  Quat moveRotation;
  // Where the last step found the body: Bullet's frame, turned into a pose only when asked for
  // (the step itself has no use for it), or a pose given from outside.
  btTransform previousFrame = btTransform::getIdentity();
  RigidPose previousPose;
  bool previousIsFrame = false;
  std::uint32_t movingIndex = kNone;  // place in Impl::moving
};

struct SpringState {
  std::uint32_t generation = 0;
  bool alive = false;
  std::uint32_t body = kNone;
  Vec3 anchor;
  SpringSettings settings;
  RopeState rope;
  std::uint32_t activeIndex = kNone;
};

// Records in slots that keep their address; a slot's generation changes when it is freed.
template <class T>
class SlotPool {
 public:
  std::uint32_t Allocate(std::uint32_t& generationCounter) {
    std::uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<std::uint32_t>(items_.size());
      items_.push_back(std::make_unique<T>());
      // Every slot may be freed at once: the free list has room for them all, so a release
      // (a destroy in the middle of play) never allocates.
      free_.reserve(items_.capacity());
    }
    *items_[index] = T{};
    items_[index]->generation = ++generationCounter;
    items_[index]->alive = true;
    return index;
  }
  void Release(std::uint32_t index) {
    items_[index]->alive = false;
    items_[index]->generation = 0;
    free_.push_back(index);
  }
  T* Find(std::uint32_t index, std::uint32_t generation) const {
    if (index >= items_.size() || generation == 0) return nullptr;
    T* item = items_[index].get();
    return item->alive && item->generation == generation ? item : nullptr;
  }
  T& At(std::uint32_t index) const { return *items_.at(index); }
  std::size_t size() const { return items_.size(); }

 private:
  std::vector<std::unique_ptr<T>> items_;
  std::vector<std::uint32_t> free_;
};

struct HitRecord {
  SceneHit hit;
  std::uint64_t order = 0;  // the collider's creation order breaks distance ties
};

// One collider with where it is now, as the queries see it.
struct PlacedCollider {
  std::uint32_t slot = kNone;
  const ColliderState* state = nullptr;
  btTransform pose;
};

class SceneDispatcher : public btCollisionDispatcher {
 public:
  SceneDispatcher(btCollisionConfiguration* config, PhysicsScene::Impl* owner)
      : btCollisionDispatcher(config), owner(owner) {}
  PhysicsScene::Impl* owner;
};

// Bullet's world, which tells the scene which bodies came out of each step awake.
class SceneWorld : public btDiscreteDynamicsWorld {
 public:
  SceneWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
             btConstraintSolver* solver, btCollisionConfiguration* config,
             PhysicsScene::Impl* owner)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), owner_(owner) {}
  // Bullet's own version walks the bodies at the end of each step to feed motion states, which
  // we do not use; the same walk lists the awake bodies for us instead.
  void synchronizeMotionStates() override;

 private:
  PhysicsScene::Impl* owner_;
};

// Kept in a Bullet object's third user index, where the step's sweeps over pairs read it without
// leaving Bullet's own data: whether the object's contacts may have changed in this step. A body
// is loud when it was not quiet going into the step; triggers and characters are never quiet.
inline constexpr int kQuiet = 0;
inline constexpr int kLoud = 1;
inline constexpr int kNeverQuiet = 2;

// A Bullet object's user pointer, which nothing else uses, carries two numbers that the step's
// sweeps over pairs read from the object they already hold: the layers it collides as (a body:
// those of its solid colliders) and the one collider it stands for (kNone for a body with
// several solid colliders or none).
static_assert(sizeof(std::uintptr_t) >= sizeof(std::uint64_t));
inline void Tag(btCollisionObject& object, std::uint32_t groups, std::uint32_t collider) {
  const std::uint64_t bits = (std::uint64_t{collider} << 32) | groups;
  object.setUserPointer(reinterpret_cast<void*>(static_cast<std::uintptr_t>(bits)));
}
inline std::uint64_t TagOf(const btCollisionObject& object) {
  return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object.getUserPointer()));
}
inline std::uint32_t GroupsOf(const btCollisionObject& object) {
  return static_cast<std::uint32_t>(TagOf(object));
}
inline std::uint32_t SoleColliderOf(const btCollisionObject& object) {
  return static_cast<std::uint32_t>(TagOf(object) >> 32);
}
inline std::uint32_t SoleSolid(const BodyState& body) {
  return body.solids.size() == 1 ? body.solids[0] : kNone;
}

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(PhysicsScene::Impl* owner) : owner_(owner) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;

 private:
  PhysicsScene::Impl* owner_;
};

}  // namespace physics_detail

struct PhysicsScene::Impl {
  using ColliderState = physics_detail::ColliderState;
  using BodyState = physics_detail::BodyState;
  using SpringState = physics_detail::SpringState;
  using PlacedCollider = physics_detail::PlacedCollider;

  Impl();
  ~Impl();

  // --- lookups (stale handles throw std::out_of_range) ---
  BodyState& Body(BodyId id) const;
  ColliderState& Collider(ColliderId id) const;
  SpringState& Spring(SpringId id) const;
  ColliderId IdOf(std::uint32_t colliderSlot) const;
  BodyId BodyIdOf(std::uint32_t bodySlot) const;

  // --- bodies ---
  void RebuildBody(std::uint32_t bodySlot);
  void AddBodyToWorld(BodyState& body);
  void RemoveBodyFromWorld(BodyState& body);
  void ApplyBodyFlags(BodyState& body);
  void AddMoving(std::uint32_t bodySlot);
  void RemoveMoving(std::uint32_t bodySlot);
  // Lists the body for the next step's look (see `stirred`); a disabled one is left out.
  void Stir(std::uint32_t bodySlot);
  BodyState& StirredBody(BodyId id);
  void RefreshPairs(btCollisionObject& object);
  bool IsTrigger(const btCollisionObject& object) const;
  // The body's own frame (its game object's pose) and the pose of solid collider i in the world.
  btTransform Frame(const BodyState& body) const;
  void SetFrame(BodyState& body, const btTransform& frame, bool resetInterpolation);
  btTransform SolidPose(const BodyState& body, std::size_t i) const;

  // --- colliders ---
  void BuildShape(ColliderState& collider, std::uint32_t slot);
  void PlaceCollider(std::uint32_t slot);    // into the world or its body, as its state says
  void UnplaceCollider(std::uint32_t slot);  // out of both
  void UpdateOwnObjectPose(ColliderState& collider);
  btTransform WorldPoseOf(const ColliderState& collider) const;
  void RaiseRemovalExits(const ColliderState& collider);

  // --- step ---
  void BeginStep(float dt);  // the stirred bodies before Bullet's step: moves, forces, springs
  void ListMoved();          // and after it: the bodies whose poses it may have changed
  void DropSettled();        // the stirred bodies the next step would change nothing about
  void ApplyForces(float dt);
  void ApplySprings(float dt);
  void ApplyMoves();
  void FollowBodies();
  void GatherContacts();
  void GatherTriggerOverlaps();
  // Sides whose contacts the last step cannot have changed: a static solid, or a quiet body.
  bool IsQuiet(const btCollisionObject& object) const;
  bool IsQuietCollider(std::uint32_t colliderSlot) const;
  // Quiet going into the step and still asleep after it.
  bool IsRestingCollider(std::uint32_t colliderSlot) const;
  // Bullet refreshes the bounds of awake bodies as its step begins, but not after it: the
  // queries until the next step refresh them first, once, where the step left them.
  void RefreshBounds() const;
  Vec3 ContactVelocity(const ColliderState& collider) const;
  // The colliders a Bullet object stands for, with their world poses, into `out`.
  void CollidersOf(const btCollisionObject& object, std::vector<PlacedCollider>& out) const;

  // --- queries ---
  bool HitsTriggers(QueryTriggerInteraction mode) const;
  bool Accepts(const ColliderState& collider, std::uint32_t slot, const QueryFilter& filter) const;
  // Candidates near a swept box (a ray when halfExtents is zero), expanded to colliders.
  void GatherAlong(const btVector3& from, const btVector3& to, const btVector3& halfExtents,
                   const QueryFilter& filter) const;
  void GatherInBox(const btVector3& min, const btVector3& max, const QueryFilter& filter) const;
  void ExpandObject(const btCollisionObject* object, const QueryFilter& filter) const;
  int SortAndCopy(std::span<SceneHit> out) const;
  int ConvexCastAll(const btConvexShape& shape, const btTransform& start, const Vec3& direction,
                    float maxDistance, const QueryFilter& filter, std::span<SceneHit> out) const;
  int OverlapShape(const btConvexShape& shape, const btTransform& pose, const QueryFilter& filter,
                   std::span<ColliderId> out, bool countOnly) const;

  // --- Bullet (declaration order is construction order) ---
  btDefaultCollisionConfiguration configuration;
  physics_detail::SceneDispatcher dispatcher{&configuration, this};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  physics_detail::SceneWorld world{&dispatcher, &broadphase, &solver, &configuration, this};
  physics_detail::PairFilter pairFilter{this};
  btEmptyShape emptyShape;

  // --- ours (the blocks before the records that hold their objects) ---
  physics_detail::ObjectBlock objectBlocks;
  physics_detail::BodyBlock bodyBlocks;
  CollisionMatrix matrix;
  Vec3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = true;
  std::uint32_t generationCounter = 0;
  std::uint64_t serialCounter = 0;
  physics_detail::SlotPool<BodyState> bodies;
  physics_detail::SlotPool<ColliderState> colliders;
  physics_detail::SlotPool<SpringState> springs;
  std::vector<std::uint32_t> moving;  // enabled bodies, dynamic or kinematic
  // The bodies a step looks at: those awake, pushed, moved or placed, and those settling (asleep
  // but not yet quiet). Every other enabled body rests, and the step would change nothing about
  // it, so it costs nothing. Code that changes a body stirs it; Bullet waking one in its step is
  // heard by SceneWorld. A body disabled or destroyed leaves kNone behind until the next step.
  std::vector<std::uint32_t> stirred;
  int loudObjects = 0;     // triggers and characters in the world, which are never quiet
  int triggerObjects = 0;  // triggers in the world
  bool anyLoud = false;    // some body was not quiet going into this step
  int wokenInStep = 0;     // quiet bodies that Bullet woke during this step
  std::vector<std::uint32_t> activeSprings;  // live springs
  std::vector<BodyId> movedBodies;           // see PhysicsScene::MovedBodies
  physics_detail::ContactTracker contacts;
  // Set by anything that can make or break a pair other than the step's own motion (colliders
  // placed, moved by code or switched, bodies rebuilt, layers); the next step then gathers every
  // contact afresh instead of keeping the settled ones.
  bool pairsChanged = true;
  mutable bool boundsStale = false;  // a step moved bodies since their bounds were refreshed
  std::vector<ContactEvent> events;
  std::vector<ContactEvent> removalEvents;

  // --- reused by queries (queries are const; their buffers are not state) ---
  mutable std::vector<const btCollisionObject*> candidateObjects;
  mutable std::vector<PlacedCollider> candidates;
  mutable std::vector<physics_detail::HitRecord> hits;
  mutable std::vector<std::uint32_t> overlapSlots;
  std::vector<PlacedCollider> pairSideA;  // reused by the step's trigger tests
  std::vector<PlacedCollider> pairSideB;
  mutable btAlignedObjectArray<const btDbvtNode*> nodeStack;
};

}  // namespace eng
