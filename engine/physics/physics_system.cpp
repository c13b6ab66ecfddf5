#include "engine/physics/physics_system.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/spring_joint.h"

namespace eng {
namespace {

// Exact comparison on purpose: a pose is "moved by code" when it is not bit for bit what physics
// last wrote or read.
bool SamePose(const RigidPose& a, const RigidPose& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y &&
         a.position.z == b.position.z && a.rotation.x == b.rotation.x &&
         a.rotation.y == b.rotation.y && a.rotation.z == b.rotation.z &&
         a.rotation.w == b.rotation.w;
}

// The lists of what moved never hold more than what is live (and what left since the last step),
// so their room is made as things come, never while a fight is on.
template <class T>
void KeepRoom(std::vector<T*>& list, std::size_t live) {
  if (list.capacity() < live) list.reserve(std::max(live, 2 * list.capacity()));
}

template <class T>
void Place(std::vector<T*>& slots, std::uint32_t index, T* item) {
  if (slots.size() <= index) slots.resize(index + 1, nullptr);
  slots[index] = item;
}

std::string NameOf(const Component& c) { return "\"" + c.gameObject().name() + "\""; }

Hook HookFor(const ContactEvent& e) {
  if (e.trigger) {
    return e.phase == ContactPhase::Enter  ? Hook::OnTriggerEnter
           : e.phase == ContactPhase::Stay ? Hook::OnTriggerStay
                                           : Hook::OnTriggerExit;
  }
  return e.phase == ContactPhase::Enter  ? Hook::OnCollisionEnter
         : e.phase == ContactPhase::Stay ? Hook::OnCollisionStay
                                         : Hook::OnCollisionExit;
}

}  // namespace

template <class T>
void PhysicsSystem::AddLive(std::vector<T*>& list, T& item) {
  item.liveIndex_ = list.size();
  list.push_back(&item);
}

template <class T>
void PhysicsSystem::List(std::vector<T*>& list, T& item) {
  if (item.movedIndex_ != T::kNotMoved) return;
  item.movedIndex_ = list.size();
  list.push_back(&item);
}

template <class T>
void PhysicsSystem::Unlist(std::vector<T*>& list, T& item) {
  if (item.movedIndex_ == T::kNotMoved) return;
  if (item.movedIndex_ < list.size() && list[item.movedIndex_] == &item) {
    list[item.movedIndex_] = nullptr;
  }
  item.movedIndex_ = T::kNotMoved;
}

// Takes what the list holds in live order, the order every collider and body was once visited
// in, so that the scene is handed its changes in the same order as before; the list is left
// empty, its room kept.
template <class T>
void PhysicsSystem::TakeListed(std::vector<T*>& list, std::vector<T*>& out) {
  out.clear();
  for (T* item : list) {
    if (!item) continue;
    item->movedIndex_ = T::kNotMoved;
    out.push_back(item);
  }
  list.clear();
  std::sort(out.begin(), out.end(),
            [](const T* a, const T* b) { return a->liveIndex_ < b->liveIndex_; });
}

template <class T>
void PhysicsSystem::RemoveLive(std::vector<T*>& list, T& item) {
  if (item.liveIndex_ >= list.size() || list[item.liveIndex_] != &item) return;
  T* last = list.back();
  list[item.liveIndex_] = last;
  last->liveIndex_ = item.liveIndex_;
  list.pop_back();
}

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
  receivers_.reserve(32);
  removals_.reserve(16);
}

PhysicsSystem::~PhysicsSystem() {
  // The world destroys its objects before its services, so nothing should be left; whatever is
  // must not reach a scene that is going away.
  for (Collider* c : colliders_) {
    c->transform().RemoveWatcher(*c);
    c->system_ = nullptr;
    c->id_ = {};
    c->body_ = nullptr;
  }
  for (Rigidbody* r : bodies_) {
    r->transform().RemoveWatcher(*r);
    r->system_ = nullptr;
    r->id_ = {};
    r->interpolating_ = false;
  }
  for (SpringJoint* j : joints_) {
    j->system_ = nullptr;
    j->id_ = {};
  }
}

PhysicsSystem* PhysicsSystem::For(const World& world) { return world.FindService<PhysicsSystem>(); }

Collider* PhysicsSystem::ColliderOf(ColliderId id) const {
  if (id.IsNull() || id.index >= byCollider_.size() || !scene_.IsValid(id)) return nullptr;
  return byCollider_[id.index];
}

Rigidbody* PhysicsSystem::RigidbodyOf(BodyId id) const {
  if (id.IsNull() || id.index >= byBody_.size() || !scene_.IsValid(id)) return nullptr;
  return byBody_[id.index];
}

// --- poses ---

RigidPose PhysicsSystem::ObjectPose(const Component& c) const {
  const Transform& t = c.transform();
  return {t.position(), t.rotation()};
}

// Where the collider's shape sits: in the world, or relative to the body it rides on.
RigidPose PhysicsSystem::ColliderPose(Collider& c, Rigidbody* body) {
  const RigidPose object = ObjectPose(c);
  c.scaledCenter_ = Vec3::Scale(c.LocalCenter(), c.transform().lossyScale());
  RigidPose frame{object.TransformPoint(c.scaledCenter_), object.rotation};
  if (c.IsCharacter()) frame.rotation = Quat::identity;  // always upright
  c.syncedStamp_ = c.transform().changeStamp();
  if (!body) {
    c.syncedPose_ = object;
    return frame;
  }
  const RigidPose bodyPose = ObjectPose(*body);
  c.syncedPose_ = bodyPose.Inverse() * object;
  return bodyPose.Inverse() * frame;
}

// --- colliders ---

void PhysicsSystem::Add(Collider& c) {
  c.system_ = this;
  Rigidbody* body = nullptr;
  if (!c.IsCharacter()) {
    for (Transform* t = &c.transform(); t && !body; t = t->parent()) {
      Rigidbody* candidate = t->gameObject().GetComponent<Rigidbody>();
      if (candidate && candidate->Live()) body = candidate;
    }
  }
  ColliderDesc desc;
  desc.shape = c.Shape(c.transform().lossyScale());
  desc.isTrigger = c.isTrigger_;
  desc.isCharacter = c.IsCharacter();
  desc.layer = c.gameObject().layer();
  if (desc.shape.kind == ShapeKind::Mesh && desc.shape.mesh->vertices.empty() &&
      desc.shape.mesh->indices.empty()) {
    return;  // no mesh given yet: nothing to collide with until one is
  }
  if (desc.shape.kind == ShapeKind::Mesh && (body || desc.isTrigger)) {
    Log::Error("MeshCollider on " + NameOf(c) +
               ": a mesh collider can be neither a trigger nor on a Rigidbody; it is left out");
    return;
  }
  desc.body = body ? body->id_ : BodyId{};
  desc.pose = ColliderPose(c, body);
  try {
    c.id_ = scene_.CreateCollider(desc);
  } catch (const std::exception& e) {
    Log::Error("collider on " + NameOf(c) + ": " + e.what() + "; it is left out");
    c.id_ = {};
    return;
  }
  c.body_ = body;
  c.syncedLayer_ = desc.layer;
  Place(byCollider_, c.id_.index, &c);
  AddLive(colliders_, c);
  KeepRoom(movedColliders_, colliders_.size());
  KeepRoom(syncColliders_, colliders_.size());
  c.transform().AddWatcher(c);  // the pose was read above: the next change is heard
}

void PhysicsSystem::Remove(Collider& c) {
  if (c.id_.IsNull()) {
    c.system_ = nullptr;
    return;
  }
  RemoveLive(colliders_, c);
  c.transform().RemoveWatcher(c);
  Unlist(movedColliders_, c);
  const ColliderId id = c.id_;
  scene_.DestroyCollider(id);
  byCollider_[id.index] = nullptr;
  c.id_ = {};
  c.body_ = nullptr;
  DispatchRemovals(&c);
  c.system_ = nullptr;
}

// Exits raised outside the step (a collider leaving, or turning from trigger to solid), while
// both colliders still exist. A collider that is going away hears nothing itself.
void PhysicsSystem::DispatchRemovals(Collider* leaving) {
  const std::size_t start = removals_.size();
  for (const ContactEvent& e : scene_.RemovalEvents()) removals_.push_back(e);
  scene_.ClearRemovalEvents();
  const SlotTable& slots = world_.slots();
  const ObjectHandle leavingHandle = leaving ? leaving->handle() : ObjectHandle{};
  for (std::size_t i = start; i < removals_.size(); ++i) {
    const ContactEvent e = removals_[i];
    Collider* a = ColliderOf(e.a);
    Collider* b = ColliderOf(e.b);
    // The leaving collider's handle is already gone from the scene; it is still an object.
    if (!a && leaving) a = static_cast<Collider*>(slots.Get(leavingHandle));
    if (!b && leaving && a != leaving) b = static_cast<Collider*>(slots.Get(leavingHandle));
    if (!a || !b) continue;
    if (a != leaving) RaiseOn(*a, e, *b);
    ContactEvent flipped = e;
    flipped.a = e.b;
    flipped.b = e.a;
    flipped.velocityA = e.velocityB;
    flipped.velocityB = e.velocityA;
    if (b != leaving) RaiseOn(*b, flipped, *a);
  }
  removals_.resize(start);
}

void PhysicsSystem::SetTrigger(Collider& c, bool trigger) {
  try {
    scene_.SetColliderTrigger(c.id_, trigger);
  } catch (const std::exception& e) {
    Log::Error("collider on " + NameOf(c) + ": " + e.what());
    c.isTrigger_ = !trigger;
    return;
  }
  DispatchRemovals(nullptr);
}

void PhysicsSystem::ReshapeCollider(Collider& c) {
  if (c.id_.IsNull()) return;
  try {
    scene_.SetColliderShape(c.id_, c.Shape(c.transform().lossyScale()));
    scene_.SetColliderPose(c.id_, ColliderPose(c, c.body_));
  } catch (const std::exception& e) {
    Log::Error("collider on " + NameOf(c) + ": " + e.what() + "; the old shape is kept");
  }
}

// --- bodies ---

void PhysicsSystem::Add(Rigidbody& r) {
  r.system_ = this;
  BodyDesc desc;
  desc.pose = ObjectPose(r);
  desc.mass = r.mass_;
  desc.isKinematic = r.isKinematic_;
  desc.useGravity = r.useGravity_;
  desc.drag = r.drag_;
  desc.angularDrag = r.angularDrag_;
  desc.constraints = r.constraints();
  desc.canSleep = r.canSleep_;
  r.id_ = scene_.CreateBody(desc);
  r.written_ = desc.pose;
  Place(byBody_, r.id_.index, &r);
  AddLive(bodies_, r);
  KeepRoom(movedBodies_, bodies_.size());
  KeepRoom(syncBodies_, bodies_.size());
  r.transform().AddWatcher(r);
  AttachColliders(r);
  InterpolationChanged(r);
}

void PhysicsSystem::InterpolationChanged(Rigidbody& r) {
  const bool wanted = r.interpolation_ == RigidbodyInterpolation::Interpolate && r.Live();
  if (wanted == r.interpolating_) return;
  r.interpolating_ = wanted;
  if (wanted) {
    interpolating_.push_back(&r);
  } else {
    interpolating_.erase(std::find(interpolating_.begin(), interpolating_.end(), &r));
  }
}

// Colliders at or below the body, up to the next body down, now move with it.
void PhysicsSystem::AttachColliders(Rigidbody& r) {
  r.gameObject().GetComponentsInChildren<Collider>(colliderScratch_, true);
  for (Collider* c : colliderScratch_) {
    if (!c->Live() || c->IsCharacter() || c->body_ == &r) continue;
    Rigidbody* nearest = nullptr;
    for (Transform* t = &c->transform(); t && !nearest; t = t->parent()) {
      Rigidbody* candidate = t->gameObject().GetComponent<Rigidbody>();
      if (candidate && candidate->Live()) nearest = candidate;
    }
    if (nearest != &r) continue;
    if (c->Shape(c->transform().lossyScale()).kind == ShapeKind::Mesh) {
      Log::Error("MeshCollider on " + NameOf(*c) + " stays static: a mesh cannot ride on a body");
      continue;
    }
    scene_.AttachCollider(c->id_, r.id_, ColliderPose(*c, &r));
    c->body_ = &r;
  }
}

void PhysicsSystem::Remove(Rigidbody& r) {
  if (r.id_.IsNull()) {
    r.system_ = nullptr;
    return;
  }
  RemoveLive(bodies_, r);
  r.transform().RemoveWatcher(r);
  Unlist(movedBodies_, r);
  if (r.interpolating_) {
    interpolating_.erase(std::find(interpolating_.begin(), interpolating_.end(), &r));
    r.interpolating_ = false;
  }
  // Its colliders go over to a body further up, or stay where they are as static ones. Inactive
  // objects are looked at too: when a whole tree is deactivated the body may go first.
  r.gameObject().GetComponentsInChildren<Collider>(colliderScratch_, true);
  for (Collider* c : colliderScratch_) {
    if (c->body_ != &r) continue;
    Rigidbody* next = nullptr;
    for (Transform* t = r.transform().parent(); t && !next; t = t->parent()) {
      Rigidbody* candidate = t->gameObject().GetComponent<Rigidbody>();
      if (candidate && candidate->Live()) next = candidate;
    }
    scene_.AttachCollider(c->id_, next ? next->id_ : BodyId{}, ColliderPose(*c, next));
    c->body_ = next;
  }
  byBody_[r.id_.index] = nullptr;
  scene_.DestroyBody(r.id_);
  r.id_ = {};
  r.system_ = nullptr;
}

void PhysicsSystem::Add(SpringJoint& j) {
  j.system_ = this;
  j.dirty_ = true;
  AddLive(joints_, j);
}

void PhysicsSystem::Remove(SpringJoint& j) {
  RemoveLive(joints_, j);
  if (!j.id_.IsNull() && scene_.IsValid(j.id_)) scene_.DestroySpring(j.id_);
  j.id_ = {};
  j.system_ = nullptr;
}

// --- the step ---

void PhysicsSystem::SyncCollider(Collider& c) {
  const int layer = c.gameObject().layer();
  if (layer != c.syncedLayer_) {
    scene_.SetColliderLayer(c.id_, layer);
    c.syncedLayer_ = layer;
  }
  if (c.body_ && &c.body_->gameObject() == &c.gameObject()) return;  // moves with its body
  // A collider below a body changes its stamp whenever the body moves, so only the pose relative
  // to the body can tell whether code moved it; a static one is settled by its stamp alone.
  const std::uint64_t stamp = c.transform().changeStamp();
  if (!c.body_ && stamp == c.syncedStamp_) return;
  const RigidPose object = ObjectPose(c);
  const RigidPose relative = c.body_ ? ObjectPose(*c.body_).Inverse() * object : object;
  if (SamePose(relative, c.syncedPose_)) {
    c.syncedStamp_ = stamp;  // set to where it already was
    return;
  }
  scene_.SetColliderPose(c.id_, ColliderPose(c, c.body_));
}

void PhysicsSystem::ColliderMoved(Collider& c) {
  // One on its body's own object moves with the body; only a new layer matters for it.
  if (c.body_ && &c.body_->gameObject() == &c.gameObject() &&
      c.gameObject().layer() == c.syncedLayer_) {
    return;
  }
  List(movedColliders_, c);
}

void PhysicsSystem::BodyMoved(Rigidbody& r) {
  // What physics writes itself is read straight back, so the next change is heard all the same.
  if (!writingPoses_) List(movedBodies_, r);
}

void PhysicsSystem::SyncTransforms() {
  TakeListed(movedBodies_, syncBodies_);
  for (Rigidbody* r : syncBodies_) {
    const RigidPose pose = ObjectPose(*r);
    if (SamePose(pose, r->written_)) continue;
    scene_.TeleportBody(r->id_, pose);
    r->written_ = pose;
  }
  TakeListed(movedColliders_, syncColliders_);
  for (Collider* c : syncColliders_) SyncCollider(*c);
  for (SpringJoint* j : joints_) j->Sync();
}

// Only the bodies the step may have moved: the rest are where their transforms already say.
void PhysicsSystem::WriteBack() {
  writingPoses_ = true;
  for (const BodyId id : scene_.MovedBodies()) {
    Rigidbody* r = RigidbodyOf(id);
    if (!r) continue;
    const RigidPose pose = scene_.BodyPose(r->id_);
    if (SamePose(pose, r->written_)) continue;
    r->transform().SetPositionAndRotation(pose.position, pose.rotation);
    r->written_ = ObjectPose(*r);  // as the transform holds it, which may round differently
  }
  writingPoses_ = false;
}

void PhysicsSystem::PhysicsStep(float fixedDeltaTime) {
  SyncTransforms();
  scene_.Step(fixedDeltaTime);
  WriteBack();
}

void PhysicsSystem::UiEvents() {
  const FrameClock& clock = world_.clock();
  const float dt = clock.fixedDeltaTime();
  const float alpha = Mathf::Clamp01(static_cast<float>((clock.time() - clock.fixedTime()) / dt));
  writingPoses_ = true;
  for (Rigidbody* r : interpolating_) {
    // Code put it somewhere since physics last wrote it: it stays there, and the next step takes
    // the body there, as for a body that does not interpolate.
    if (r->movedIndex_ != Rigidbody::kNotMoved && !SamePose(ObjectPose(*r), r->written_)) continue;
    const RigidPose from = scene_.BodyPreviousPose(r->id_);
    const RigidPose to = scene_.BodyPose(r->id_);
    r->transform().SetPositionAndRotation(Vec3::LerpUnclamped(from.position, to.position, alpha),
                                          Quat::Slerp(from.rotation, to.rotation, alpha));
    r->written_ = ObjectPose(*r);
  }
  writingPoses_ = false;
}

// --- callbacks ---

void PhysicsSystem::ContactDispatch() {
  if (world_.contactHookComponents() == 0) return;
  const std::span<const ContactEvent> events = scene_.Events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    const ContactEvent e = events[i];
    Collider* a = ColliderOf(e.a);
    Collider* b = ColliderOf(e.b);
    if (!a || !b) continue;  // destroyed by an earlier callback of this step
    // Most contacts have nobody to hear them: those cost no more than this look.
    const Hook hook = HookFor(e);
    if (Hears(*a, hook)) {
      RaiseOn(*a, e, *b);
      a = ColliderOf(e.a);
      b = ColliderOf(e.b);
      if (!a || !b) continue;
    }
    if (!Hears(*b, hook)) continue;
    // Seen from b: the sides swap, and the normal turns round.
    ContactEvent flipped = e;
    flipped.a = e.b;
    flipped.b = e.a;
    flipped.normal = -e.normal;
    flipped.velocityA = e.velocityB;
    flipped.velocityB = e.velocityA;
    RaiseOn(*b, flipped, *a);
  }
}

// Calls the hook of every live component, on self's object and on the object of self's body,
// that overrides it. Handles are collected first, since a callback may add, remove or destroy
// components; each is looked up again before its call.
bool PhysicsSystem::Hears(const Collider& self, Hook hook) {
  if (self.gameObject().componentHooks().Has(hook)) return true;
  return self.body_ && &self.body_->gameObject() != &self.gameObject() &&
         self.body_->gameObject().componentHooks().Has(hook);
}

void PhysicsSystem::RaiseOn(Collider& self, const ContactEvent& e, Collider& other) {
  const Hook hook = HookFor(e);
  const std::size_t start = receivers_.size();
  const auto collect = [&](const GameObject& object) {
    if (!object.componentHooks().Has(hook)) return;
    for (int i = 0, n = object.componentCount(); i < n; ++i) {
      const Component& c = object.GetComponentAt(i);
      if (c.isActiveAndEnabled() && c.hooks().Has(hook)) receivers_.push_back(c.handle());
    }
  };
  collect(self.gameObject());
  if (self.body_ && &self.body_->gameObject() != &self.gameObject()) {
    collect(self.body_->gameObject());
  }
  const ObjectHandle selfHandle = self.handle();
  const ObjectHandle otherHandle = other.handle();
  const SlotTable& slots = world_.slots();
  for (std::size_t i = start; i < receivers_.size(); ++i) {
    auto* receiver = static_cast<Component*>(slots.Get(receivers_[i]));
    auto* me = static_cast<Collider*>(slots.Get(selfHandle));
    auto* them = static_cast<Collider*>(slots.Get(otherHandle));
    if (!receiver || !me || !them || !receiver->isActiveAndEnabled()) continue;
    if (e.trigger) {
      switch (e.phase) {
        case ContactPhase::Enter:
          receiver->OnTriggerEnter(*them);
          break;
        case ContactPhase::Stay:
          receiver->OnTriggerStay(*them);
          break;
        case ContactPhase::Exit:
          receiver->OnTriggerExit(*them);
          break;
      }
      continue;
    }
    Collision collision;
    collision.collider = them;
    collision.rigidbody = them->body_;
    collision.gameObject = &them->gameObject();
    collision.transform = them->body_ ? &them->body_->transform() : &them->transform();
    collision.relativeVelocity = e.velocityB - e.velocityA;
    collision.contactCount = e.phase == ContactPhase::Exit ? 0 : 1;
    collision.contact = {e.point, e.normal, me, them};
    switch (e.phase) {
      case ContactPhase::Enter:
        receiver->OnCollisionEnter(collision);
        break;
      case ContactPhase::Stay:
        receiver->OnCollisionStay(collision);
        break;
      case ContactPhase::Exit:
        receiver->OnCollisionExit(collision);
        break;
    }
  }
  receivers_.resize(start);
}

}  // namespace eng
