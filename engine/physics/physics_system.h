#pragma once
// Physics as a service of one world: its PhysicsScene and the components living in it.
//
// In each fixed step (PhysicsStep): transforms moved by code and layer changes are handed to the
// scene, springs are brought up to date, the scene steps once, and bodies write their poses back
// to their transforms. ContactDispatch then calls the trigger and collision hooks of the
// components on both objects of each pair. Right after the frame's fixed steps, bodies that
// interpolate are drawn between their last two poses.
//
// One per world, made on first use: world.Service<PhysicsSystem>().
#include <filesystem>
#include <vector>

#include "engine/core/hook_mask.h"
#include "engine/core/object.h"
#include "engine/core/system.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_scene.h"

namespace eng {

class CharacterController;
class Collider;
class Component;
class Rigidbody;
class SpringJoint;
class World;

class PhysicsSystem : public System {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  // The physics of that world, or null when it has none yet.
  static PhysicsSystem* For(const World& world);

  PhysicsScene& scene() { return scene_; }
  const PhysicsScene& scene() const { return scene_; }
  World& world() const { return world_; }

  // Reads dataDir/config/physics.json when it exists: gravity, whether queries hit triggers, and
  // the layer pairs that ignore each other. Bad contents throw DataError naming the file.
  void LoadSettings(const std::filesystem::path& dataDir);

  Collider* ColliderOf(ColliderId id) const;
  Rigidbody* RigidbodyOf(BodyId id) const;

  void PhysicsStep(float fixedDeltaTime) override;
  void ContactDispatch() override;
  // Runs right after the frame's fixed steps: the interpolated poses are written then, so
  // Update, LateUpdate, the cameras and the renderer all see the same smooth pose.
  void UiEvents() override;

 private:
  friend class Collider;
  friend class Physics;
  friend class Rigidbody;
  friend class CharacterController;
  friend class SpringJoint;

  // --- components coming and going ---
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(SpringJoint& joint);
  void Remove(SpringJoint& joint);
  void ReshapeCollider(Collider& collider);
  void InterpolationChanged(Rigidbody& body);
  void SetTrigger(Collider& collider, bool trigger);
  void DispatchRemovals(Collider* leaving);
  void AttachColliders(Rigidbody& body);

  // --- the step ---
  // Heard from the transforms: only what moved (or changed layer) is looked at in the next step.
  void ColliderMoved(Collider& collider);
  void BodyMoved(Rigidbody& body);
  void SyncTransforms();
  void SyncCollider(Collider& collider);
  void WriteBack();
  // The event as seen from self (side a of it).
  void RaiseOn(Collider& self, const ContactEvent& event, Collider& other);
  // Whether a component on self's object, or on the object of self's body, overrides the hook.
  static bool Hears(const Collider& self, Hook hook);

  template <class T>
  static void AddLive(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveLive(std::vector<T*>& list, T& item);
  template <class T>
  static void List(std::vector<T*>& list, T& item);
  template <class T>
  static void Unlist(std::vector<T*>& list, T& item);
  template <class T>
  static void TakeListed(std::vector<T*>& list, std::vector<T*>& out);

  // --- poses ---
  RigidPose ObjectPose(const Component& component) const;
  RigidPose ColliderPose(Collider& collider, Rigidbody* body);

  World& world_;
  PhysicsScene scene_;
  std::vector<Collider*> byCollider_;  // by ColliderId index
  std::vector<Rigidbody*> byBody_;     // by BodyId index
  std::vector<Collider*> colliders_;   // live; each knows its index
  std::vector<Rigidbody*> bodies_;
  std::vector<SpringJoint*> joints_;
  std::vector<Rigidbody*> interpolating_;  // the few bodies drawn between their last two poses
  // Colliders and bodies whose transforms changed since the last step; a removed one leaves a
  // null behind. Physics's own writes to body transforms are not heard (writingPoses_).
  std::vector<Collider*> movedColliders_;
  std::vector<Rigidbody*> movedBodies_;
  bool writingPoses_ = false;
  // Reused while raising callbacks; a callback that raises more (by disabling a collider) works
  // on the part beyond what its caller is walking.
  std::vector<ObjectHandle> receivers_;
  std::vector<ContactEvent> removals_;
  std::vector<Collider*> colliderScratch_;  // a body's colliders, while it comes or goes
  std::vector<Collider*> syncColliders_;    // the step's moved colliders and bodies, in order
  std::vector<Rigidbody*> syncBodies_;
  std::vector<SceneHit> hitScratch_;  // the Physics queries' buffers
  std::vector<ColliderId> idScratch_;
};

}  // namespace eng
