// PhysicsScene: construction, Bullet's filters, handles and settings.
#include "engine/physics/physics_scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/detail/scene_impl.h"

namespace eng {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::kNone;
using physics_detail::ObjectKind;
using physics_detail::SpringState;
using physics_detail::ToBt;

namespace {

// Children of compounds are filtered one by one, so a body with colliders on several layers
// collides exactly as each of its colliders' layers allows.
bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = static_cast<const physics_detail::ColliderState*>(a->getUserPointer());
  const auto* cb = static_cast<const physics_detail::ColliderState*>(b->getUserPointer());
  if (!ca || !cb || !ca->owner) return true;
  return ca->owner->matrix.Collides(ca->layer, cb->layer);
}

bool LayersAllowed(const PhysicsScene::Impl& impl, const btCollisionObject& a,
                   const btCollisionObject& b) {
  std::uint32_t groupsA = physics_detail::GroupsOf(a);
  const std::uint32_t groupsB = physics_detail::GroupsOf(b);
  while (groupsA != 0) {
    const int layer = std::countr_zero(groupsA);
    if ((impl.matrix.CollidingMask(layer) & groupsB) != 0) return true;
    groupsA &= groupsA - 1;
  }
  return false;
}

// Layer switches take effect at the very next step: a pair the matrix now ignores loses its
// contact algorithm (and with it its manifold) instead of keeping stale contacts. Trigger pairs
// get no contact algorithm at all: their overlap is tested exactly after the step instead
// (GatherContacts), which neither lags nor lingers as persistent contact points do.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                  const btDispatcherInfo& info) {
  auto& owner = *static_cast<physics_detail::SceneDispatcher&>(dispatcher).owner;
  const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Bullet tests no pair of two resting objects: nothing to look at or tidy while both rest.
  if (!a->isActive() && !b->isActive()) return;
  if (owner.IsTrigger(*a) || owner.IsTrigger(*b) || !LayersAllowed(owner, *a, *b)) {
    if (pair.m_algorithm) {
      pair.m_algorithm->~btCollisionAlgorithm();
      dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
      pair.m_algorithm = nullptr;
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

}  // namespace

namespace physics_detail {

// Which pairs Bullet considers at all: something must move, solid pairs need a dynamic body,
// and a body never meets its own colliders. Layers are checked later, every step.
bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* pa, btBroadphaseProxy* pb) const {
  struct Info {
    bool moving = false;
    bool dynamic = false;
    bool trigger = false;
    std::uint32_t body = kNone;
    std::uint32_t groups = 0;
  };
  auto describe = [this](const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto slot = static_cast<std::uint32_t>(object->getUserIndex2());
    Info info;
    info.groups = GroupsOf(*object);
    if (object->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
      const BodyState& body = owner_->bodies.At(slot);
      info.moving = true;
      info.dynamic = !body.kinematic;
      info.body = slot;
    } else {
      const ColliderState& c = owner_->colliders.At(slot);
      info.moving = c.body != kNone || c.character;
      info.trigger = c.trigger;
      info.body = c.body;
    }
    return info;
  };
  const Info a = describe(pa);
  const Info b = describe(pb);
  if (a.body != kNone && a.body == b.body) return false;
  if (!a.moving && !b.moving) return false;
  if (!a.trigger && !b.trigger && !a.dynamic && !b.dynamic) return false;
  return a.groups != 0 && b.groups != 0;
}

}  // namespace physics_detail

// --- Impl ---

PhysicsScene::Impl::Impl() {
  gCompoundChildShapePairCallback = &ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &ChildPairAllowed;
  dispatcher.setNearCallback(&NearCallback);
  broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&pairFilter);
  world.setGravity(btVector3(0, 0, 0));  // gravity is ours, applied per body
  // Only active objects have their bounds refreshed each step; static ones are refreshed when
  // moved by code, so a city of static colliders costs nothing per step.
  world.setForceUpdateAllAabbs(false);
  candidateObjects.reserve(256);
  candidates.reserve(256);
  hits.reserve(64);
  overlapSlots.reserve(64);
}

PhysicsScene::Impl::~Impl() {
  for (std::size_t i = 0; i < colliders.size(); ++i) {
    ColliderState& c = colliders.At(static_cast<std::uint32_t>(i));
    if (c.object && c.inWorld) world.removeCollisionObject(c.object.get());
    c.inWorld = false;
  }
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    BodyState& b = bodies.At(static_cast<std::uint32_t>(i));
    if (b.rigid && b.inWorld) world.removeRigidBody(b.rigid.get());
    b.inWorld = false;
  }
}

PhysicsScene::Impl::BodyState& PhysicsScene::Impl::Body(BodyId id) const {
  BodyState* body = bodies.Find(id.index, id.generation);
  if (!body) throw std::out_of_range("stale or null physics body handle");
  return *body;
}

PhysicsScene::Impl::ColliderState& PhysicsScene::Impl::Collider(ColliderId id) const {
  ColliderState* collider = colliders.Find(id.index, id.generation);
  if (!collider) throw std::out_of_range("stale or null collider handle");
  return *collider;
}

PhysicsScene::Impl::SpringState& PhysicsScene::Impl::Spring(SpringId id) const {
  SpringState* spring = springs.Find(id.index, id.generation);
  if (!spring) throw std::out_of_range("stale or null spring handle");
  return *spring;
}

ColliderId PhysicsScene::Impl::IdOf(std::uint32_t slot) const {
  return {slot, colliders.At(slot).generation};
}

BodyId PhysicsScene::Impl::BodyIdOf(std::uint32_t slot) const {
  if (slot == kNone) return {};
  return {slot, bodies.At(slot).generation};
}

// --- PhysicsScene: settings ---

PhysicsScene::PhysicsScene() : impl_(std::make_unique<Impl>()) {}
PhysicsScene::~PhysicsScene() = default;

Vec3 PhysicsScene::gravity() const { return impl_->gravity; }
void PhysicsScene::SetGravity(const Vec3& g) { impl_->gravity = g; }
bool PhysicsScene::queriesHitTriggers() const { return impl_->queriesHitTriggers; }
void PhysicsScene::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
const CollisionMatrix& PhysicsScene::matrix() const { return impl_->matrix; }

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!CollisionMatrix::IsLayer(a) || !CollisionMatrix::IsLayer(b)) {
    impl_->matrix.SetIgnore(a, b, ignore);  // reports the error
    return;
  }
  if (impl_->matrix.Ignores(a, b) == ignore) return;
  impl_->matrix.SetIgnore(a, b, ignore);
  impl_->pairsChanged = true;
  // Object pairs are re-checked every step; only the per-child filter of compounds caches its
  // verdict in child algorithms, so bodies with colliders on those layers start afresh.
  const std::uint32_t touched = (1u << a) | (1u << b);
  for (std::uint32_t slot : impl_->moving) {
    BodyState& body = impl_->bodies.At(slot);
    if ((body.groupBits & touched) != 0 && body.solids.size() > 1 && body.inWorld) {
      impl_->RefreshPairs(*body.rigid);
    }
  }
}

}  // namespace eng
