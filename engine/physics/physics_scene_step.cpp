// PhysicsScene: the fixed step and its contact events.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/detail/scene_impl.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/drag.h"
#include "engine/physics/physics_scene.h"

namespace eng {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::kNone;
using physics_detail::ObjectKind;
using physics_detail::SpringState;
using physics_detail::ToBt;

namespace {

// Solid pairs closer than this count as touching, as resting contacts hover about the surface;
// so does a pair the solver pushed apart this step, even if it stopped it short of touching.
constexpr float kContactOffset = 0.01f;

bool IsZero(const Vec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

}  // namespace

void PhysicsScene::Impl::ApplyMoves() {
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    if (!body.hasMovePosition && !body.hasMoveRotation) continue;
    btTransform frame = Frame(body);
    if (body.hasMovePosition) frame.setOrigin(ToBt(body.movePosition));
    if (body.hasMoveRotation) frame.setRotation(ToBt(Quat::Normalize(body.moveRotation)));
    body.hasMovePosition = false;
    body.hasMoveRotation = false;
    // A kinematic body keeps its last pose as the interpolation pose, from which Bullet derives
    // the velocity it pushes with; a dynamic one is simply placed.
    SetFrame(body, frame, !body.kinematic);
    body.rigid->activate(true);
  }
}

void PhysicsScene::Impl::ApplyForces(float dt) {
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    if (body.kinematic) continue;
    btRigidBody& rb = *body.rigid;
    const bool pushed = !IsZero(body.force) || !IsZero(body.acceleration) || !IsZero(body.torque) ||
                        !IsZero(body.angularAcceleration);
    if (rb.isActive() || pushed) {
      if (pushed) rb.activate(true);
      Vec3 acceleration = body.force / body.mass + body.acceleration;
      if (body.useGravity) acceleration += gravity;
      const Vec3 v = FromBt(rb.getLinearVelocity()) + acceleration * dt;
      const btVector3 angular =
          rb.getInvInertiaTensorWorld() * ToBt(body.torque) + ToBt(body.angularAcceleration);
      const Vec3 w = FromBt((rb.getAngularVelocity() + angular * dt) * rb.getAngularFactor());
      rb.setLinearVelocity(ToBt(ApplyDrag(v, body.drag, dt)));
      rb.setAngularVelocity(ToBt(ApplyDrag(w, body.angularDrag, dt)));
    }
    body.force = body.acceleration = body.torque = body.angularAcceleration = Vec3::zero;
  }
}

void PhysicsScene::Impl::ApplySprings(float dt) {
  for (std::uint32_t s : activeSprings) {
    SpringState& spring = springs.At(s);
    BodyState& body = bodies.At(spring.body);
    if (!body.inWorld || body.kinematic) continue;
    btRigidBody& rb = *body.rigid;
    const Vec3 anchor = FromBt(Frame(body) * ToBt(spring.anchor));
    const Vec3 v = FromBt(rb.getLinearVelocity());
    // Through the centre of mass: the rope holds the body's path, it does not spin it.
    const Vec3 dv = SpringVelocityChange(spring.settings, spring.rope, anchor, v, dt);
    if (IsZero(dv)) continue;
    rb.setLinearVelocity(ToBt(v + dv));
    rb.activate(true);
  }
}

void PhysicsScene::Impl::FollowBodies() {
  for (std::uint32_t slot : stirred) {
    const BodyState& body = bodies.At(slot);
    for (std::uint32_t c : body.triggers) UpdateOwnObjectPose(colliders.At(c));
  }
}

// A kinematic body's velocity is derived from its move during the step, so it is read after it.
Vec3 PhysicsScene::Impl::ContactVelocity(const ColliderState& c) const {
  if (c.body == kNone) return Vec3::zero;
  const BodyState& body = bodies.At(c.body);
  return body.kinematic ? FromBt(body.rigid->getLinearVelocity()) : body.stepVelocity;
}

bool PhysicsScene::Impl::IsQuietCollider(std::uint32_t slot) const {
  const ColliderState& c = colliders.At(slot);
  if (c.trigger || c.character) return false;
  return c.body == kNone || bodies.At(c.body).quiet;
}

bool PhysicsScene::Impl::IsRestingCollider(std::uint32_t slot) const {
  if (!IsQuietCollider(slot)) return false;
  const std::uint32_t body = colliders.At(slot).body;
  return body == kNone || !bodies.At(body).rigid->isActive();
}

bool PhysicsScene::Impl::IsQuiet(const btCollisionObject& object) const {
  return object.getUserIndex3() == physics_detail::kQuiet;
}

// Resting bodies did not move; the awake ones are all among the stirred.
void PhysicsScene::Impl::RefreshBounds() const {
  if (!boundsStale) return;
  boundsStale = false;
  auto& bulletWorld = const_cast<physics_detail::SceneWorld&>(world);
  for (std::uint32_t slot : stirred) {
    if (slot == kNone) continue;  // destroyed or disabled since the step
    const BodyState& body = bodies.At(slot);
    if (body.inWorld && body.rigid->isActive()) bulletWorld.updateSingleAabb(body.rigid.get());
  }
}

void PhysicsScene::Impl::GatherContacts() {
  // Most objects stand for one collider, which they name themselves. A body of several solid
  // colliders has them as the children of its compound, and every collider's shape knows its
  // slot: the child the contact names says which one touched, without a look at the records.
  const auto resolve = [](const btCollisionObject* object, int index) -> std::uint32_t {
    const std::uint32_t sole = physics_detail::SoleColliderOf(*object);
    if (sole != kNone) return sole;
    const btCollisionShape* shape = object->getCollisionShape();
    if (!shape->isCompound()) return kNone;  // a body with no solid collider
    const auto& compound = static_cast<const btCompoundShape&>(*shape);
    if (index < 0 || index >= compound.getNumChildShapes()) return kNone;
    const int slot = compound.getChildShape(index)->getUserIndex();
    return slot < 0 ? kNone : static_cast<std::uint32_t>(slot);
  };

  // Where both sides were at rest Bullet did not touch the manifold: last step's record of the
  // pair stands, unless something outside the step changed what pairs there are.
  const bool keepSettled = !pairsChanged;
  pairsChanged = false;
  events.clear();
  // Nothing went into the step awake and nothing woke in it: every pair is as it was, at rest.
  if (keepSettled && !anyLoud && loudObjects == 0 && wokenInStep == 0) return;
  contacts.BeginStep();
  const int manifolds = dispatcher.getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    if (keepSettled && IsQuiet(*o0) && IsQuiet(*o1)) continue;
    std::uint32_t lastA = kNone, lastB = kNone;
    for (int j = 0, n = m->getNumContacts(); j < n; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      const std::uint32_t a = resolve(o0, pt.m_index0);
      const std::uint32_t b = resolve(o1, pt.m_index1);
      if (a == kNone || b == kNone || (a == lastA && b == lastB)) continue;
      const ColliderState& ca = colliders.At(a);
      const ColliderState& cb = colliders.At(b);
      if (pt.getDistance() > kContactOffset && !(pt.getAppliedImpulse() > 0)) continue;
      if (!matrix.Collides(ca.layer, cb.layer)) continue;
      lastA = a;
      lastB = b;
      physics_detail::PairRecord r;
      r.orderA = ca.serial;
      r.orderB = cb.serial;
      r.a = IdOf(a);
      r.b = IdOf(b);
      r.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      r.normal = FromBt(pt.m_normalWorldOnB);
      r.velocityA = ContactVelocity(ca);
      r.velocityB = ContactVelocity(cb);
      contacts.Add(r);
    }
  }
  if (triggerObjects > 0) {
    RefreshBounds();  // the broadphase pairs then hold what the step moved into a trigger
    GatherTriggerOverlaps();
  }
  // A solid pair staying in touch where neither side moved (each static or asleep through the
  // step) is resting: it is held, and says nothing.
  contacts.EndStep(
      events,
      [&](const physics_detail::PairRecord& r) {
        return keepSettled && !r.trigger && IsQuietCollider(r.a.index) &&
               IsQuietCollider(r.b.index);
      },
      [&](const physics_detail::PairRecord& r) {
        return !r.trigger && IsRestingCollider(r.a.index) && IsRestingCollider(r.b.index);
      });
}

void PhysicsScene::Impl::CollidersOf(const btCollisionObject& object,
                                     std::vector<PlacedCollider>& out) const {
  out.clear();
  const auto slot = static_cast<std::uint32_t>(object.getUserIndex2());
  if (object.getUserIndex() == static_cast<int>(ObjectKind::Body)) {
    const BodyState& body = bodies.At(slot);
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
      out.push_back({body.solids[i], &colliders.At(body.solids[i]), SolidPose(body, i)});
    }
    return;
  }
  out.push_back({slot, &colliders.At(slot), object.getWorldTransform()});
}

// Every broadphase pair with a trigger in it, tested exactly where the shapes now are.
void PhysicsScene::Impl::GatherTriggerOverlaps() {
  const btBroadphasePairArray& pairs =
      broadphase.getOverlappingPairCache()->getOverlappingPairArray();
  for (int i = 0; i < pairs.size(); ++i) {
    const auto* o0 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pairs[i].m_pProxy1->m_clientObject);
    if (!IsTrigger(*o0) && !IsTrigger(*o1)) continue;
    CollidersOf(*o0, pairSideA);
    CollidersOf(*o1, pairSideB);
    for (const PlacedCollider& a : pairSideA) {
      for (const PlacedCollider& b : pairSideB) {
        if (!matrix.Collides(a.state->layer, b.state->layer)) continue;
        // A trigger is never a mesh, so one side always has a convex shape to test with.
        const bool aConvex = a.state->trigger && a.state->shape->isConvex();
        const PlacedCollider& query = aConvex ? a : b;
        const PlacedCollider& other = aConvex ? b : a;
        if (!query.state->shape->isConvex()) continue;
        if (!physics_detail::OverlapShapes(static_cast<const btConvexShape&>(*query.state->shape),
                                           query.pose, *other.state->shape, other.pose)) {
          continue;
        }
        physics_detail::PairRecord r;
        r.orderA = a.state->serial;
        r.orderB = b.state->serial;
        r.a = IdOf(a.slot);
        r.b = IdOf(b.slot);
        r.trigger = true;
        r.velocityA = ContactVelocity(*a.state);
        r.velocityB = ContactVelocity(*b.state);
        contacts.Add(r);
      }
    }
  }
}

void PhysicsScene::Impl::BeginStep(float dt) {
  anyLoud = false;
  wokenInStep = 0;
  for (std::uint32_t s : activeSprings) Stir(springs.At(s).body);
  // The places left by bodies disabled or destroyed since the last step close up, in order.
  std::size_t kept = 0;
  for (std::uint32_t slot : stirred) {
    if (slot == kNone) continue;
    bodies.At(slot).stirredIndex = static_cast<std::uint32_t>(kept);
    stirred[kept++] = slot;
  }
  stirred.resize(kept);
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    body.previousFrame = Frame(body);
    body.previousIsFrame = true;
  }
  ApplyMoves();
  ApplyForces(dt);
  ApplySprings(dt);
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    const Vec3 v = FromBt(body.rigid->getLinearVelocity());
    body.quiet =
        body.inWorld && !body.kinematic && !body.rigid->isActive() && v == body.stepVelocity;
    body.awakeIntoStep = body.inWorld && body.rigid->isActive();
    body.stepVelocity = v;
    body.rigid->setUserIndex3(body.quiet ? physics_detail::kQuiet : physics_detail::kLoud);
    anyLoud = anyLoud || !body.quiet;
  }
}

// Bullet feeds motion states here at the end of its step; a quiet body it woke on the way (a
// sleeping pile struck by an awake body) joins the stirred ones, just as it would be heard had it
// been stirred before the step.
void physics_detail::SceneWorld::synchronizeMotionStates() {
  PhysicsScene::Impl& m = *owner_;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    const btRigidBody& rb = *m_nonStaticRigidBodies[i];
    if (!rb.isActive()) continue;
    const auto slot = static_cast<std::uint32_t>(rb.getUserIndex2());
    BodyState& body = m.bodies.At(slot);
    if (body.quiet) ++m.wokenInStep;
    m.Stir(slot);
  }
}

void PhysicsScene::Impl::ListMoved() {
  movedBodies.clear();
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    if (body.placed || body.awakeIntoStep || (body.inWorld && body.rigid->isActive())) {
      movedBodies.push_back(BodyIdOf(slot));
    }
    body.placed = false;
  }
}

// A body drops out when it is asleep and the next step would find it exactly as this one left
// it: quiet the same way, its velocity what it went in with, nothing pending on it.
void PhysicsScene::Impl::DropSettled() {
  std::size_t kept = 0;
  for (std::uint32_t slot : stirred) {
    BodyState& body = bodies.At(slot);
    const btRigidBody& rb = *body.rigid;
    const bool active = body.inWorld && rb.isActive();
    const Vec3 v = FromBt(rb.getLinearVelocity());
    const bool quietNext = body.inWorld && !body.kinematic && !active && v == body.stepVelocity;
    const bool settled = !active && !body.awakeIntoStep && quietNext == body.quiet &&
                         v == body.stepVelocity && !body.hasMovePosition && !body.hasMoveRotation &&
                         IsZero(body.force) && IsZero(body.acceleration) && IsZero(body.torque) &&
                         IsZero(body.angularAcceleration);
    if (settled) {
      body.stirredIndex = kNone;
      continue;
    }
    body.stirredIndex = static_cast<std::uint32_t>(kept);
    stirred[kept++] = slot;
  }
  stirred.resize(kept);
}

void PhysicsScene::Step(float dt) {
  if (!(dt > 0.0f) || !std::isfinite(dt)) {
    Log::Error("PhysicsScene::Step: the step length must be a positive number");
    return;
  }
  Impl& m = *impl_;
  m.BeginStep(dt);
  // One Bullet step of exactly dt: the fixed step is the world's, not Bullet's.
  m.boundsStale = false;  // Bullet refreshes them itself first
  m.world.stepSimulation(dt, 0, dt);
  m.boundsStale = true;
  m.ListMoved();
  m.FollowBodies();
  m.GatherContacts();
  m.DropSettled();
}

std::span<const BodyId> PhysicsScene::MovedBodies() const { return impl_->movedBodies; }
std::span<const ContactEvent> PhysicsScene::Events() const { return impl_->events; }
std::size_t PhysicsScene::TouchingPairs() const { return impl_->contacts.PairCount(); }
std::span<const ContactEvent> PhysicsScene::RemovalEvents() const { return impl_->removalEvents; }
void PhysicsScene::ClearRemovalEvents() { impl_->removalEvents.clear(); }

}  // namespace eng
