// PhysicsScene: bodies, and how they sit in Bullet.
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/physics/detail/scene_impl.h"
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

// Bullet reads a zero mass as static, so CreateBody and SetMass raise anything below this,
// negatives included, to 1e-7. The division by body.mass in AddForce relies on that.
constexpr float kMinMass = 1e-7f;
// Bullet's own defaults put bodies to sleep far too eagerly for a game that slows things down
// with drag; these keep slow slides and settling piles awake a little longer.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

// The clamp alone would not stop a NaN: std::max(NaN, kMinMass) returns the NaN. Both callers
// check before they change anything, so a throw leaves no half-made body or allocated slot behind.
void CheckMass(float mass) {
  if (!std::isfinite(mass)) throw std::invalid_argument("a body's mass must be finite");
}

}  // namespace

// movingIndex is the body's place in moving, or kNone while it is not listed, which makes a second
// call harmless and lets RemoveMoving work without a search.
void PhysicsScene::Impl::AddMoving(std::uint32_t slot) {
  BodyState& body = bodies.At(slot);
  if (body.movingIndex != kNone) return;
  body.movingIndex = static_cast<std::uint32_t>(moving.size());
  moving.push_back(slot);
  // Each step lists at most every moving body: the room is made here, not in a step.
  if (movedBodies.capacity() < moving.size()) {
    // Doubling keeps reallocations rare: with room for 4 and a fifth body, max(5, 8) reserves 8.
    movedBodies.reserve(std::max(moving.size(), 2 * movedBodies.capacity()));
  }
  if (stirred.capacity() < moving.size()) {
    stirred.reserve(std::max(moving.size(), 2 * stirred.capacity()));
  }
}

// Lists a body in stirred at most once. A body outside moving, such as a disabled one, is skipped,
// so AddMoving has to come before Stir.
void PhysicsScene::Impl::Stir(std::uint32_t slot) {
  BodyState& body = bodies.At(slot);
  if (body.stirredIndex != kNone || body.movingIndex == kNone) return;
  body.stirredIndex = static_cast<std::uint32_t>(stirred.size());
  stirred.push_back(slot);
}

// The handle is checked first, so a stale one throws before anything is marked. Setters fetch
// their body through here rather than through Body, which only looks it up.
PhysicsScene::Impl::BodyState& PhysicsScene::Impl::StirredBody(BodyId id) {
  BodyState& body = Body(id);
  Stir(id.index);
  return body;
}

// Swaps the last entry into the gap: removing 3 from [3, 7, 9] leaves [9, 7], and the index held
// by 9 becomes 0. When the body is itself the last entry, the swap writes its own index, so
// clearing movingIndex must come afterwards.
void PhysicsScene::Impl::RemoveMoving(std::uint32_t slot) {
  BodyState& body = bodies.At(slot);
  if (body.movingIndex == kNone) return;
  const std::uint32_t last = moving.back();
  moving[body.movingIndex] = last;
  bodies.At(last).movingIndex = body.movingIndex;
  moving.pop_back();
  body.movingIndex = kNone;
  // The entry is blanked, not removed, so the stirredIndex of the other bodies stays right.
  // Whoever walks stirred must skip kNone.
  if (body.stirredIndex != kNone) stirred[body.stirredIndex] = kNone;
  body.stirredIndex = kNone;
}

void PhysicsScene::Impl::AddBodyToWorld(BodyState& body) {
  if (body.inWorld || !body.enabled) return;
  pairsChanged = true;
  world.addRigidBody(body.rigid.get());
  // addRigidBody gives a body the world's gravity, so the zero has to be set after it.
  body.rigid->setGravity(btVector3(0, 0, 0));
  body.inWorld = true;
}

void PhysicsScene::Impl::RemoveBodyFromWorld(BodyState& body) {
  if (!body.inWorld) return;
  pairsChanged = true;
  world.removeRigidBody(body.rigid.get());
  body.inWorld = false;
}

// Brings Bullet's flags, mass, inertia, rotation locks and sleep rule in line with the BodyState.
// Inertia comes from the shape the body has now, so RebuildBody sets the new shape before calling
// this.
void PhysicsScene::Impl::ApplyBodyFlags(BodyState& body) {
  btRigidBody& rb = *body.rigid;
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  btVector3 inertia(0, 0, 0);
  if (body.kinematic) {
    // Zero mass means zero inverse mass, so contacts cannot push a kinematic body. body.mass keeps
    // the real value for when it turns dynamic again.
    rb.setMassProps(0, inertia);
  } else {
    if (body.solids.empty()) {
      // The empty shape has no useful inertia, so a solid ball of radius 0.5 stands in: 2/5 * m *
      // 0.5 * 0.5 = 0.1 * m, or 0.2 per axis for a mass of 2.
      inertia.setValue(0.1f * body.mass, 0.1f * body.mass, 0.1f * body.mass);  // a 0.5 m ball
    } else {
      body.rigid->getCollisionShape()->calculateLocalInertia(body.mass, inertia);
    }
    rb.setMassProps(body.mass, inertia);
  }
  // setMassProps changes only the local inverse inertia. The world one, which AddTorque uses for
  // impulses, would stay out of date without this.
  rb.updateInertiaTensor();
  rb.setDamping(0, 0);  // damping is the drag rule, applied by us
  const auto frozen = [&](RigidbodyConstraints axis) {
    return HasFlag(body.constraints, axis) ? 0.0f : 1.0f;
  };
  // With X and Z frozen the factor is (0, 1, 0), so SetAngularVelocity with (3, 2, 1) leaves (0,
  // 2, 0).
  rb.setAngularFactor(btVector3(frozen(RigidbodyConstraints::FreezeRotationX),
                                frozen(RigidbodyConstraints::FreezeRotationY),
                                frozen(RigidbodyConstraints::FreezeRotationZ)));
  // Bullet's setActivationState refuses to leave DISABLE_DEACTIVATION, hence the forced form. Only
  // that state is reset to active, so a sleeping body whose mass or constraints change is not
  // woken here.
  if (body.kinematic || !body.canSleep) {
    rb.forceActivationState(DISABLE_DEACTIVATION);
  } else if (rb.getActivationState() == DISABLE_DEACTIVATION) {
    rb.forceActivationState(ACTIVE_TAG);
  }
}

// Drops the contact algorithms cached for the object's pairs but keeps the pairs, so PairFilter is
// not asked again. A change that alters the filter's answer needs the object removed and added, as
// SetKinematic does. An object outside the broadphase has no proxy and nothing to clean.
void PhysicsScene::Impl::RefreshPairs(btCollisionObject& object) {
  pairsChanged = true;
  if (btBroadphaseProxy* proxy = object.getBroadphaseHandle()) {
    broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &dispatcher);
  }
}

// A trigger's own object is the only one placed without contact response (PlaceCollider).
bool PhysicsScene::Impl::IsTrigger(const btCollisionObject& object) const {
  return (object.getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

// Bullet's transform is frame * offset, where offset is the pose of a sole solid collider and
// identity otherwise. With that collider 1 above the body's origin, an unrotated body at height 0
// has its Bullet transform at height 1, and the inverse takes the 1 off again.
btTransform PhysicsScene::Impl::Frame(const BodyState& body) const {
  if (body.offsetIsIdentity) return body.rigid->getWorldTransform();
  return body.rigid->getWorldTransform() * body.offset.inverse();
}

void PhysicsScene::Impl::SetFrame(BodyState& body, const btTransform& frame,
                                  bool resetInterpolation) {
  if (!body.rigid->isActive()) pairsChanged = true;  // a resting body moved by code
  body.placed = true;
  Stir(static_cast<std::uint32_t>(body.rigid->getUserIndex2()));
  body.rigid->setWorldTransform(frame * body.offset);
  // Bullet works out a kinematic body's velocity from the gap between this transform and the
  // current one. Without the reset a jump would count as very fast motion.
  if (resetInterpolation) body.rigid->setInterpolationWorldTransform(frame * body.offset);
  // The step refreshes the bounds of active objects only, so a resting body moved by code would
  // keep its old bounds.
  if (body.inWorld) world.updateSingleAabb(body.rigid.get());
}

// i indexes body.solids and also the compound's children, because RebuildBody adds them in that
// order. Without a compound, the body's own transform already includes the sole collider's pose.
btTransform PhysicsScene::Impl::SolidPose(const BodyState& body, std::size_t i) const {
  if (!body.compound) return body.rigid->getWorldTransform();
  return body.rigid->getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i));
}

// Rebuilding from scratch keeps child indices, masses and pair caches consistent; it happens
// only when colliders are added, removed or changed, never per step.
void PhysicsScene::Impl::RebuildBody(std::uint32_t slot) {
  pairsChanged = true;
  BodyState& body = bodies.At(slot);
  const bool wasInWorld = body.inWorld;
  RemoveBodyFromWorld(body);
  // Both frames must be read while offset still belongs to the old shape. They are then combined
  // with the new offset, so the body stays put when its colliders change.
  const btTransform frame = Frame(body);
  const btTransform previousFrame =
      body.rigid->getInterpolationWorldTransform() * body.offset.inverse();
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = &emptyShape;
  body.offset.setIdentity();
  body.groupBits = 0;
  if (body.solids.size() == 1) {
    ColliderState& collider = colliders.At(body.solids[0]);
    shape = collider.shape.get();
    body.offset = ToBt(collider.pose);
    body.groupBits = 1u << collider.layer;
  } else if (body.solids.size() > 1) {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.solids.size()));
    for (std::uint32_t c : body.solids) {
      ColliderState& collider = colliders.At(c);
      compound->addChildShape(ToBt(collider.pose), collider.shape.get());
      body.groupBits |= 1u << collider.layer;
    }
    shape = compound.get();
  }
  body.offsetIsIdentity = body.offset == btTransform::getIdentity();
  physics_detail::Tag(*body.rigid, body.groupBits, physics_detail::SoleSolid(body));
  body.rigid->setCollisionShape(shape);
  // This frees the old compound, so it must follow setCollisionShape, which stops the rigid body
  // pointing at it.
  body.compound = std::move(compound);
  body.placed = true;
  Stir(slot);
  body.rigid->setWorldTransform(frame * body.offset);
  body.rigid->setInterpolationWorldTransform(previousFrame * body.offset);
  ApplyBodyFlags(body);
  if (wasInWorld || body.enabled) AddBodyToWorld(body);
}

// --- PhysicsScene: bodies ---

BodyId PhysicsScene::CreateBody(const BodyDesc& desc) {
  CheckMass(desc.mass);
  Impl& m = *impl_;
  const std::uint32_t slot = m.bodies.Allocate(m.generationCounter);
  BodyState& body = m.bodies.At(slot);
  body.mass = std::max(desc.mass, kMinMass);
  body.kinematic = desc.isKinematic;
  body.useGravity = desc.useGravity;
  body.drag = desc.drag;
  body.angularDrag = desc.angularDrag;
  body.constraints = desc.constraints;
  body.canSleep = desc.canSleep;
  btRigidBody::btRigidBodyConstructionInfo info(body.mass, nullptr, &m.emptyShape);
  info.m_startWorldTransform = ToBt(desc.pose);
  info.m_friction = 0.6f;
  body.rigid = m.bodyBlocks.Make(info);
  body.rigid->setUserIndex(static_cast<int>(ObjectKind::Body));
  body.rigid->setUserIndex2(static_cast<int>(slot));
  body.rigid->setUserIndex3(physics_detail::kQuiet);
  body.rigid->setSleepingThresholds(kSleepLinear, kSleepAngular);
  body.previousPose = desc.pose;
  m.RebuildBody(slot);
  m.AddMoving(slot);
  // The Stir inside RebuildBody ran before the body was in moving and so had no effect.
  m.Stir(slot);
  return {slot, body.generation};
}

void PhysicsScene::DestroyBody(BodyId id) {
  Impl& m = *impl_;
  BodyState& body = m.Body(id);
  // Going backwards keeps the entries still to visit in place if the list shrinks as springs are
  // destroyed. The i-- > 0 test also ends at index 0 without wrapping the unsigned counter.
  for (std::size_t i = m.activeSprings.size(); i-- > 0;) {
    const std::uint32_t s = m.activeSprings[i];
    if (m.springs.At(s).body == id.index) DestroySpring({s, m.springs.At(s).generation});
  }
  const btTransform pose = m.Frame(body);
  // A copy, because detaching a collider changes the body's own list during the loop.
  const std::vector<std::uint32_t> attached = body.colliders;
  for (std::uint32_t c : attached) {
    const RigidPose local = m.colliders.At(c).pose;
    AttachCollider(m.IdOf(c), {}, FromBt(pose * ToBt(local)));
  }
  m.RemoveBodyFromWorld(body);
  m.RemoveMoving(id.index);
  // The rigid body goes before the compound it may use as its shape, and the slot is released only
  // once nothing here needs it.
  body.rigid.reset();
  body.compound.reset();
  m.bodies.Release(id.index);
}

bool PhysicsScene::IsValid(BodyId id) const {
  return impl_->bodies.Find(id.index, id.generation) != nullptr;
}

void PhysicsScene::SetBodyEnabled(BodyId id, bool enabled) {
  Impl& m = *impl_;
  BodyState& body = m.Body(id);
  if (body.enabled == enabled) return;
  body.enabled = enabled;
  if (enabled) {
    m.AddBodyToWorld(body);
    m.AddMoving(id.index);
    // Setters called while the body was disabled could not stir it, so this makes up for them.
    m.Stir(id.index);
    body.rigid->activate(true);
  } else {
    m.RemoveBodyFromWorld(body);
    m.RemoveMoving(id.index);
  }
}

RigidPose PhysicsScene::BodyPose(BodyId id) const { return FromBt(impl_->Frame(impl_->Body(id))); }

RigidPose PhysicsScene::BodyPreviousPose(BodyId id) const {
  const Impl::BodyState& body = impl_->Body(id);
  // The previous pose is held in one of two forms and previousIsFrame says which is current. Code
  // that writes either form must set the flag too, as TeleportBody does.
  return body.previousIsFrame ? FromBt(body.previousFrame) : body.previousPose;
}

void PhysicsScene::TeleportBody(BodyId id, const RigidPose& pose) {
  Impl& m = *impl_;
  BodyState& body = m.StirredBody(id);
  m.SetFrame(body, ToBt(pose), true);
  // With the previous pose equal to the new one, drawing does not sweep across the jump. Pending
  // moves are dropped below, or the next step would carry the body off again.
  body.previousPose = pose;
  body.previousIsFrame = false;
  body.hasMovePosition = false;
  body.hasMoveRotation = false;
  if (body.inWorld) body.rigid->activate(true);
  // Solid colliders travel inside the body's shape, but triggers have objects of their own that
  // must be moved too.
  for (std::uint32_t c : body.triggers) m.UpdateOwnObjectPose(m.colliders.At(c));
}

// Only records the target. Position and rotation have separate flags, so either can be moved
// alone, and a later call before the step replaces the earlier target.
void PhysicsScene::MoveBodyPosition(BodyId id, const Vec3& position) {
  BodyState& body = impl_->StirredBody(id);
  body.hasMovePosition = true;
  body.movePosition = position;
}

void PhysicsScene::MoveBodyRotation(BodyId id, const Quat& rotation) {
  BodyState& body = impl_->StirredBody(id);
  body.hasMoveRotation = true;
  body.moveRotation = rotation;
}

Vec3 PhysicsScene::Velocity(BodyId id) const {
  return FromBt(impl_->Body(id).rigid->getLinearVelocity());
}

void PhysicsScene::SetVelocity(BodyId id, const Vec3& v) {
  BodyState& body = impl_->StirredBody(id);
  if (body.kinematic) return;  // a kinematic body's velocity comes from its moves
  body.rigid->setLinearVelocity(ToBt(v));
  body.rigid->activate(true);
}

Vec3 PhysicsScene::AngularVelocity(BodyId id) const {
  return FromBt(impl_->Body(id).rigid->getAngularVelocity());
}

void PhysicsScene::SetAngularVelocity(BodyId id, const Vec3& w) {
  BodyState& body = impl_->StirredBody(id);
  if (body.kinematic) return;
  body.rigid->setAngularVelocity(ToBt(w) * body.rigid->getAngularFactor());
  body.rigid->activate(true);
}

// Force and Acceleration add up until the step, while Impulse and VelocityChange alter the
// velocity at once, so Velocity shows them immediately. An impulse of 10 on a mass of 2 adds 5.
void PhysicsScene::AddForce(BodyId id, const Vec3& f, ForceMode mode) {
  BodyState& body = impl_->StirredBody(id);
  if (body.kinematic) return;
  switch (mode) {
    case ForceMode::Force:
      body.force += f;
      break;
    case ForceMode::Acceleration:
      body.acceleration += f;
      break;
    case ForceMode::Impulse:
      body.rigid->setLinearVelocity(body.rigid->getLinearVelocity() + ToBt(f / body.mass));
      break;
    case ForceMode::VelocityChange:
      body.rigid->setLinearVelocity(body.rigid->getLinearVelocity() + ToBt(f));
      break;
  }
  body.rigid->activate(true);
}

void PhysicsScene::AddTorque(BodyId id, const Vec3& t, ForceMode mode) {
  BodyState& body = impl_->StirredBody(id);
  if (body.kinematic) return;
  btRigidBody& rb = *body.rigid;
  switch (mode) {
    case ForceMode::Force:
      body.torque += t;
      break;
    case ForceMode::Acceleration:
      body.angularAcceleration += t;
      break;
    case ForceMode::Impulse:
      // The angular counterpart of dividing by mass: for a body of mass 2 without solids, inertia
      // is 0.2, so an impulse of 1 adds 5 radians per second on a free axis.
      rb.setAngularVelocity(rb.getAngularVelocity() +
                            (rb.getInvInertiaTensorWorld() * ToBt(t)) * rb.getAngularFactor());
      break;
    case ForceMode::VelocityChange:
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(t) * rb.getAngularFactor());
      break;
  }
  rb.activate(true);
}

float PhysicsScene::Mass(BodyId id) const { return impl_->Body(id).mass; }

void PhysicsScene::SetMass(BodyId id, float mass) {
  CheckMass(mass);
  BodyState& body = impl_->StirredBody(id);
  body.mass = std::max(mass, kMinMass);
  impl_->ApplyBodyFlags(body);
}

bool PhysicsScene::IsKinematic(BodyId id) const { return impl_->Body(id).kinematic; }

void PhysicsScene::SetKinematic(BodyId id, bool kinematic) {
  Impl& m = *impl_;
  BodyState& body = m.StirredBody(id);
  if (body.kinematic == kinematic) return;
  body.kinematic = kinematic;
  // Re-entering the broadphase re-runs the pair filter, which treats the two kinds apart.
  const bool wasInWorld = body.inWorld;
  m.RemoveBodyFromWorld(body);
  if (kinematic) {
    body.rigid->setLinearVelocity(btVector3(0, 0, 0));
    body.rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  m.ApplyBodyFlags(body);
  // Closes any gap between the two transforms, so a body that has just become kinematic gets no
  // velocity from it.
  body.rigid->setInterpolationWorldTransform(body.rigid->getWorldTransform());
  if (wasInWorld) m.AddBodyToWorld(body);
  body.rigid->activate(true);
}

bool PhysicsScene::UsesGravity(BodyId id) const { return impl_->Body(id).useGravity; }
void PhysicsScene::SetUseGravity(BodyId id, bool use) { impl_->StirredBody(id).useGravity = use; }
float PhysicsScene::Drag(BodyId id) const { return impl_->Body(id).drag; }
void PhysicsScene::SetDrag(BodyId id, float drag) { impl_->StirredBody(id).drag = drag; }
float PhysicsScene::AngularDrag(BodyId id) const { return impl_->Body(id).angularDrag; }
void PhysicsScene::SetAngularDrag(BodyId id, float d) { impl_->StirredBody(id).angularDrag = d; }
RigidbodyConstraints PhysicsScene::Constraints(BodyId id) const {
  return impl_->Body(id).constraints;
}

void PhysicsScene::SetConstraints(BodyId id, RigidbodyConstraints constraints) {
  BodyState& body = impl_->StirredBody(id);
  body.constraints = constraints;
  impl_->ApplyBodyFlags(body);
  // A freshly locked axis stops turning now, not at the next solver pass.
  body.rigid->setAngularVelocity(body.rigid->getAngularVelocity() * body.rigid->getAngularFactor());
}

bool PhysicsScene::CanSleep(BodyId id) const { return impl_->Body(id).canSleep; }

void PhysicsScene::SetCanSleep(BodyId id, bool canSleep) {
  BodyState& body = impl_->StirredBody(id);
  body.canSleep = canSleep;
  impl_->ApplyBodyFlags(body);
  if (!canSleep) body.rigid->activate(true);
}

bool PhysicsScene::IsSleeping(BodyId id) const {
  const BodyState& body = impl_->Body(id);
  // A body that is merely about to fall asleep has another activation state and still counts as
  // awake.
  return !body.kinematic && body.rigid->getActivationState() == ISLAND_SLEEPING;
}

void PhysicsScene::WakeUp(BodyId id) { impl_->StirredBody(id).rigid->activate(true); }

void PhysicsScene::Sleep(BodyId id) {
  BodyState& body = impl_->StirredBody(id);
  if (body.kinematic || !body.canSleep) return;
  // Velocities are cleared so that the body does not resume its old motion when woken.
  body.rigid->setLinearVelocity(btVector3(0, 0, 0));
  body.rigid->setAngularVelocity(btVector3(0, 0, 0));
  body.rigid->setActivationState(ISLAND_SLEEPING);
}

}  // namespace eng
