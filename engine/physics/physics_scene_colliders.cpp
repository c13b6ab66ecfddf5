// PhysicsScene: colliders and springs.
#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/physics/detail/scene_impl.h"
#include "engine/physics/detail/shape_geometry.h"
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

// Turns shape descriptions into Bullet shapes, puts colliders into the world and takes them out
// again, and keeps the list of live springs. A solid collider on a body has no Bullet object of
// its own and reaches the world through RebuildBody, while other colliders own an object that is
// added and removed directly. Edits that change what a collider is follow one order: check the
// arguments, unplace, change the state, place again. Placing and unplacing set pairsChanged and
// keep the per-body lists and the trigger counters in step, so the two must stay mirror images.
constexpr float kMinExtent = 1e-4f;
constexpr float kBoxMargin = 0.04f;

// Sizes are taken by absolute value and raised to kMinExtent, so negative or zero sizes still give
// a shape with some volume. A mesh falls through to the throw at the end, as BuildShape handles it
// separately.
std::unique_ptr<btCollisionShape> ConvexShape(const ShapeDesc& d) {
  switch (d.kind) {
    case ShapeKind::Box: {
      const btVector3 half(std::max(std::fabs(d.size.x) * 0.5f, kMinExtent),
                           std::max(std::fabs(d.size.y) * 0.5f, kMinExtent),
                           std::max(std::fabs(d.size.z) * 0.5f, kMinExtent));
      auto box = std::make_unique<btBoxShape>(half);
      // A margin larger than a thin box's half size would turn it inside out.
      box->setMargin(std::min(kBoxMargin, 0.2f * half.minAxis() * 2.0f));
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(std::max(std::fabs(d.radius), kMinExtent));
    case ShapeKind::Capsule: {
      const float r = std::max(std::fabs(d.radius), kMinExtent);
      // The described height includes both round caps, but Bullet wants only the part between
      // them. Height 2 with radius 0.5 gives a cylinder of 1; height 0.8 with the same radius
      // would give -0.2 and is clamped to 0, which leaves a sphere.
      const float cylinder = std::max(std::fabs(d.height) - 2.0f * r, 0.0f);
      switch (d.direction) {
        case 0:
          return std::make_unique<btCapsuleShapeX>(r, cylinder);
        case 1:
          return std::make_unique<btCapsuleShape>(r, cylinder);
        case 2:
          return std::make_unique<btCapsuleShapeZ>(r, cylinder);
        default:
          throw std::invalid_argument("a capsule's direction must be 0, 1 or 2");
      }
    }
    case ShapeKind::Mesh:
      break;
  }
  throw std::invalid_argument("not a convex shape");
}

// Bullet's triangle meshes are hollow and static-only: neither a trigger nor part of a body.
void CheckMeshUse(const ShapeDesc& d, bool onBody, bool trigger, bool character) {
  if (d.kind == ShapeKind::Mesh && (onBody || trigger || character)) {
    throw std::invalid_argument("a mesh collider can be neither a trigger nor on a body");
  }
}

// Runs before any state is touched, so a rejected description leaves an existing collider as it
// was and a new one uncreated.
void CheckShape(const ShapeDesc& d) {
  const auto finite = [](const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  if (!finite(d.size) || !std::isfinite(d.radius) || !std::isfinite(d.height)) {
    throw std::invalid_argument("a collider's size must be finite");
  }
  if (d.kind == ShapeKind::Capsule && (d.direction < 0 || d.direction > 2)) {
    throw std::invalid_argument("a capsule's direction must be 0, 1 or 2");
  }
  if (d.kind == ShapeKind::Mesh) {
    if (!d.mesh) throw std::invalid_argument("a mesh collider needs a mesh");
    const std::string problem = d.mesh->Validate();
    if (!problem.empty()) throw std::invalid_argument("bad collision mesh: " + problem);
    // BuildShape narrows both counts to int for Bullet, so larger ones must be refused here.
    if (d.mesh->vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        d.mesh->TriangleCount() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
      throw std::invalid_argument("bad collision mesh: too large");
    }
    // Negative scales pass and mirror the mesh; only a zero axis, which would flatten it, is
    // refused.
    if (!finite(d.meshScale) || d.meshScale.x == 0 || d.meshScale.y == 0 || d.meshScale.z == 0) {
      throw std::invalid_argument("a mesh collider's scale must be finite and non-zero");
    }
  }
}

}  // namespace

// --- Impl: colliders ---

void PhysicsScene::Impl::BuildShape(ColliderState& c, std::uint32_t slot) {
  // The mesh shape keeps a raw pointer to meshData, so the shape has to go first. No Bullet object
  // in the world may still use the old shape at this point, which is why SetColliderShape unplaces
  // the collider beforehand.
  c.shape.reset();
  c.meshData.reset();
  if (c.desc.kind == ShapeKind::Mesh) {
    const TriangleMesh& mesh = *c.desc.mesh;
    btIndexedMesh part;
    part.m_numTriangles = static_cast<int>(mesh.TriangleCount());
    // Bullet reads the indices and vertices in place and copies neither. The mesh held by c.desc
    // must therefore outlive the shape, and its arrays must not be resized or moved meanwhile.
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh.indices.data());
    part.m_triangleIndexStride = 3 * sizeof(std::uint32_t);
    part.m_numVertices = static_cast<int>(mesh.vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh.vertices.data());
    // The stride steps from one Vec3 to the next, and Bullet reads three floats at the start of
    // each, so x, y and z must stay the leading members of Vec3.
    part.m_vertexStride = sizeof(Vec3);
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    c.meshData = std::make_unique<btTriangleIndexVertexArray>();
    c.meshData->addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(c.meshData.get(), true, true);
    shape->setLocalScaling(ToBt(c.desc.meshScale));
    c.shape = std::move(shape);
  } else {
    c.shape = ConvexShape(c.desc);
  }
  c.shape->setUserPointer(&c);
  c.shape->setUserIndex(static_cast<int>(slot));
}

// c.pose has two meanings: a world pose for a collider on no body, and a pose relative to the
// body's frame for an attached one.
btTransform PhysicsScene::Impl::WorldPoseOf(const ColliderState& c) const {
  if (c.body == kNone) return ToBt(c.pose);
  return Frame(bodies.At(c.body)) * ToBt(c.pose);
}

void PhysicsScene::Impl::UpdateOwnObjectPose(ColliderState& c) {
  if (!c.object) return;
  if (c.body == kNone && !c.character) pairsChanged = true;  // a static one moved by code
  c.object->setWorldTransform(WorldPoseOf(c));
  c.object->setInterpolationWorldTransform(c.object->getWorldTransform());
  // Static objects' bounds are not refreshed by the step, so without this call the broadphase
  // would go on finding the collider at its old place.
  if (c.inWorld) world.updateSingleAabb(c.object.get());
}

// Does nothing for a collider that is disabled or already placed, so callers may call it without
// checking either.
void PhysicsScene::Impl::PlaceCollider(std::uint32_t slot) {
  ColliderState& c = colliders.At(slot);
  if (!c.enabled || c.inWorld) return;
  pairsChanged = true;
  if (!c.OwnsObject()) {
    BodyState& body = bodies.At(c.body);
    // The slot must be in solids before the rebuild, because the body's shape is made from that
    // list.
    body.solids.push_back(slot);
    RebuildBody(c.body);
    c.inWorld = true;
    return;
  }
  if (!c.object) c.object = objectBlocks.Make();
  btCollisionObject& o = *c.object;
  o.setCollisionShape(c.shape.get());
  o.setUserIndex(static_cast<int>(ObjectKind::Collider));
  o.setUserIndex2(static_cast<int>(slot));
  physics_detail::Tag(o, 1u << c.layer, slot);
  // Example: a trigger on a body gets no-contact-response plus kinematic, while a plain wall gets
  // static alone. A trigger on no body is static too.
  int flags = c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  const bool moves = c.body != kNone || c.character;
  flags |= moves ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
  o.setCollisionFlags(flags);
  // The shape, flags and pose are set before the object is added, since Bullet works out its first
  // bounds from them on entry.
  o.setWorldTransform(WorldPoseOf(c));
  o.setInterpolationWorldTransform(o.getWorldTransform());
  world.addCollisionObject(&o);
  // Static objects rest, so Bullet neither refreshes their bounds nor wakes them each step;
  // moving ones stay awake so that their pairs are always tested.
  o.forceActivationState(moves ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
  const bool neverQuiet = c.trigger || c.character;
  o.setUserIndex3(neverQuiet ? physics_detail::kNeverQuiet : physics_detail::kQuiet);
  if (neverQuiet) ++loudObjects;
  if (c.trigger) ++triggerObjects;
  c.inWorld = true;
  if (c.body != kNone && c.trigger) bodies.At(c.body).triggers.push_back(slot);
}

// Undoes PlaceCollider using the current c.body and c.trigger, so callers must change those only
// afterwards; otherwise the counters and the body's lists would drift. The Bullet object itself is
// kept, ready for the next placing.
void PhysicsScene::Impl::UnplaceCollider(std::uint32_t slot) {
  ColliderState& c = colliders.At(slot);
  if (!c.inWorld) return;
  c.inWorld = false;
  pairsChanged = true;
  if (!c.OwnsObject()) {
    BodyState& body = bodies.At(c.body);
    body.solids.erase(std::remove(body.solids.begin(), body.solids.end(), slot), body.solids.end());
    RebuildBody(c.body);
    return;
  }
  world.removeCollisionObject(c.object.get());
  if (c.trigger || c.character) --loudObjects;
  if (c.trigger) --triggerObjects;
  if (c.body != kNone) {
    auto& triggers = bodies.At(c.body).triggers;
    triggers.erase(std::remove(triggers.begin(), triggers.end(), slot), triggers.end());
  }
}

// Looks contacts up by serial rather than slot, because a released slot can be handed out again
// while a serial comes from a counter that only rises. Destroying, disabling and switching the
// trigger flag come through here; reattaching and reshaping do not.
void PhysicsScene::Impl::RaiseRemovalExits(const ColliderState& c) {
  contacts.Forget(c.serial, removalEvents);
}

// --- PhysicsScene: colliders ---

ColliderId PhysicsScene::CreateCollider(const ColliderDesc& desc) {
  CheckShape(desc.shape);
  if (!CollisionMatrix::IsLayer(desc.layer)) {
    throw std::out_of_range("a collider's layer must be 0..31");
  }
  if (desc.isCharacter &&
      (desc.shape.kind != ShapeKind::Capsule || desc.shape.direction != 1 || !desc.body.IsNull())) {
    throw std::invalid_argument("a character is an upright capsule on no body");
  }
  CheckMeshUse(desc.shape, !desc.body.IsNull(), desc.isTrigger, desc.isCharacter);
  Impl& m = *impl_;
  if (!desc.body.IsNull()) m.Body(desc.body);  // checks the handle
  // The argument checks are all done by now, so a refused request never leaves a half-filled slot
  // behind.
  const std::uint32_t slot = m.colliders.Allocate(m.generationCounter);
  ColliderState& c = m.colliders.At(slot);
  c.owner = &m;
  c.serial = ++m.serialCounter;
  c.desc = desc.shape;
  c.body = desc.body.IsNull() ? kNone : desc.body.index;
  c.pose = desc.pose;
  c.layer = desc.layer;
  c.trigger = desc.isTrigger;
  c.character = desc.isCharacter;
  m.BuildShape(c, slot);
  // The body's colliders list holds attached colliders whether enabled or not; solids and triggers
  // hold just the placed ones.
  if (c.body != kNone) m.bodies.At(c.body).colliders.push_back(slot);
  m.PlaceCollider(slot);
  return {slot, c.generation};
}

void PhysicsScene::DestroyCollider(ColliderId id) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  m.RaiseRemovalExits(c);
  m.UnplaceCollider(id.index);
  if (c.body != kNone) {
    auto& list = m.bodies.At(c.body).colliders;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
  }
  // The object points to the shape and the shape to the mesh data, so they are freed in that
  // order.
  c.object.reset();
  c.shape.reset();
  c.meshData.reset();
  m.colliders.Release(id.index);
}

bool PhysicsScene::IsValid(ColliderId id) const {
  return impl_->colliders.Find(id.index, id.generation) != nullptr;
}

void PhysicsScene::SetColliderEnabled(ColliderId id, bool enabled) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  if (c.enabled == enabled) return;
  // PlaceCollider reads this flag, so it has to be set before the call.
  c.enabled = enabled;
  if (enabled) {
    m.PlaceCollider(id.index);
  } else {
    m.RaiseRemovalExits(c);
    m.UnplaceCollider(id.index);
  }
}

bool PhysicsScene::IsColliderEnabled(ColliderId id) const { return impl_->Collider(id).enabled; }

// The given pose is read relative to the new body, or as a world pose when the body is null. A
// disabled collider changes owner too but stays out of the world until enabled.
void PhysicsScene::AttachCollider(ColliderId id, BodyId bodyId, const RigidPose& pose) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  const std::uint32_t newBody = bodyId.IsNull() ? kNone : bodyId.index;
  if (newBody != kNone) m.Body(bodyId);
  CheckMeshUse(c.desc, newBody != kNone, c.trigger, c.character);
  m.UnplaceCollider(id.index);
  if (c.body != kNone) {
    auto& list = m.bodies.At(c.body).colliders;
    list.erase(std::remove(list.begin(), list.end(), id.index), list.end());
  }
  // A Bullet object changes between static and moving: make it anew rather than re-flag it.
  c.object.reset();
  c.body = newBody;
  c.pose = pose;
  if (newBody != kNone) m.bodies.At(newBody).colliders.push_back(id.index);
  m.PlaceCollider(id.index);
}

void PhysicsScene::SetColliderPose(ColliderId id, const RigidPose& pose) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  c.pose = pose;
  // Out of the world, storing the pose is enough: PlaceCollider picks it up later.
  if (!c.inWorld) return;
  m.pairsChanged = true;
  if (c.OwnsObject()) {
    m.UpdateOwnObjectPose(c);
    return;
  }
  BodyState& body = m.bodies.At(c.body);
  if (!body.compound) {
    m.RebuildBody(c.body);  // the body's centre moves with its only collider
    return;
  }
  const auto it = std::find(body.solids.begin(), body.solids.end(), id.index);
  if (it == body.solids.end()) return;
  // A collider's position in solids doubles as its child index in the compound, so the third solid
  // is child 2. Anything that reorders one list must reorder the other.
  body.compound->updateChildTransform(static_cast<int>(it - body.solids.begin()), ToBt(pose));
  if (body.inWorld) m.world.updateSingleAabb(body.rigid.get());
}

RigidPose PhysicsScene::ColliderWorldPose(ColliderId id) const {
  return FromBt(impl_->WorldPoseOf(impl_->Collider(id)));
}

void PhysicsScene::SetColliderShape(ColliderId id, const ShapeDesc& shape) {
  CheckShape(shape);
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  CheckMeshUse(shape, c.body != kNone, c.trigger, c.character);
  const bool wasIn = c.inWorld;
  m.UnplaceCollider(id.index);
  c.desc = shape;
  m.BuildShape(c, id.index);
  // PlaceCollider checks enabled again, so a disabled collider gets its new shape but stays out.
  if (wasIn || c.enabled) m.PlaceCollider(id.index);
}

void PhysicsScene::SetColliderLayer(ColliderId id, int layer) {
  if (!CollisionMatrix::IsLayer(layer)) {
    throw std::out_of_range("a collider's layer must be 0..31");
  }
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  if (c.layer == layer) return;
  c.layer = layer;
  if (!c.inWorld) return;
  m.pairsChanged = true;
  if (c.OwnsObject()) {
    physics_detail::Tag(*c.object, 1u << layer, id.index);
    m.RefreshPairs(*c.object);
  } else {
    BodyState& body = m.bodies.At(c.body);
    // Rebuilt from zero, because another solid may still need the old layer's bit. Solids on
    // layers 0 and 3 give 1 | 8 = 9.
    body.groupBits = 0;
    for (std::uint32_t s : body.solids) body.groupBits |= 1u << m.colliders.At(s).layer;
    physics_detail::Tag(*body.rigid, body.groupBits, physics_detail::SoleSolid(body));
    if (body.inWorld) m.RefreshPairs(*body.rigid);
  }
}

int PhysicsScene::ColliderLayer(ColliderId id) const { return impl_->Collider(id).layer; }

void PhysicsScene::SetColliderTrigger(ColliderId id, bool trigger) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  if (c.trigger == trigger) return;
  CheckMeshUse(c.desc, c.body != kNone, trigger, c.character);
  m.RaiseRemovalExits(c);  // a trigger's pairs and a solid's are different events
  m.UnplaceCollider(id.index);
  c.object.reset();
  c.trigger = trigger;
  m.PlaceCollider(id.index);
}

bool PhysicsScene::IsColliderTrigger(ColliderId id) const { return impl_->Collider(id).trigger; }
BodyId PhysicsScene::ColliderBody(ColliderId id) const {
  return impl_->BodyIdOf(impl_->Collider(id).body);
}
std::uint64_t PhysicsScene::ColliderOrder(ColliderId id) const {
  return impl_->Collider(id).serial;
}

// Computed from the shape and pose rather than read from the world, so it also works for a
// disabled collider.
Bounds PhysicsScene::ColliderBounds(ColliderId id) const {
  const ColliderState& c = impl_->Collider(id);
  btVector3 min, max;
  c.shape->getAabb(impl_->WorldPoseOf(c), min, max);
  Bounds b;
  b.SetMinMax(FromBt(min), FromBt(max));
  return b;
}

Vec3 PhysicsScene::ClosestPoint(ColliderId id, const Vec3& point) const {
  const ColliderState& c = impl_->Collider(id);
  return physics_detail::ClosestPointOn(*c.shape, impl_->WorldPoseOf(c), point);
}

// --- springs ---

SpringId PhysicsScene::CreateSpring(BodyId bodyId, const Vec3& anchor,
                                    const SpringSettings& settings) {
  Impl& m = *impl_;
  m.Body(bodyId);
  const std::uint32_t slot = m.springs.Allocate(m.generationCounter);
  SpringState& s = m.springs.At(slot);
  s.body = bodyId.index;
  s.anchor = anchor;
  s.settings = settings;
  // Remembers where the spring sits in activeSprings, so that DestroySpring can remove it without
  // a search.
  s.activeIndex = static_cast<std::uint32_t>(m.activeSprings.size());
  m.activeSprings.push_back(slot);
  return {slot, s.generation};
}

void PhysicsScene::SetSpring(SpringId id, const Vec3& anchor, const SpringSettings& settings) {
  Impl& m = *impl_;
  SpringState& s = m.Spring(id);
  const bool moved = anchor != s.anchor || settings.connectedAnchor != s.settings.connectedAnchor;
  s.anchor = anchor;
  s.settings = settings;
  if (!moved) return;
  // The rope pays out to reach the moved anchor rather than yanking the body to it; what it
  // had already reeled in is kept when the anchor came closer.
  const Vec3 end = FromBt(m.Frame(m.bodies.At(s.body)) * ToBt(anchor));
  // With a rope length of 3, an anchor now 5 away lengthens it to 5, while one 2 away leaves it at
  // 3.
  s.rope.length = std::max(s.rope.length, Vec3::Distance(end, settings.connectedAnchor));
}

// Fills the gap with the last entry, so the list stays dense but loses its order: destroying slot
// 4 in [4, 7, 9] leaves [9, 7], and slot 9's activeIndex becomes 0. When the spring is itself the
// last, it is written over itself and popped.
void PhysicsScene::DestroySpring(SpringId id) {
  Impl& m = *impl_;
  SpringState& s = m.Spring(id);
  const std::uint32_t last = m.activeSprings.back();
  m.activeSprings[s.activeIndex] = last;
  m.springs.At(last).activeIndex = s.activeIndex;
  m.activeSprings.pop_back();
  m.springs.Release(id.index);
}

bool PhysicsScene::IsValid(SpringId id) const {
  return impl_->springs.Find(id.index, id.generation) != nullptr;
}

}  // namespace eng
