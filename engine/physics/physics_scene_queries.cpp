// PhysicsScene: ray casts, sweeps and overlaps. Bullet's broadphase finds the candidates; the
// exact tests are ours (shape_geometry), so the start-inside rule, front faces and the result
// order are the same for every kind of query. The buffers are the scene's, reused: a query
// allocates nothing once they have grown to the largest result seen.
#include <algorithm>
#include <cmath>

#include "engine/physics/detail/scene_impl.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics_scene.h"

namespace eng {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::HitRecord;
using physics_detail::ObjectKind;
using physics_detail::ShapeHit;
using physics_detail::SpringState;
using physics_detail::ToBt;

namespace {

// Rays longer than this are cut here (an infinite ray has no end point to give Bullet).
constexpr float kMaxQueryDistance = 1e6f;

// Collects the object behind each broadphase box the ray reaches, with no filter and no exact
// test. Bullet's tree walk reads the three fields set up in the constructor, so they have to be
// filled before rayTest is called.
class CandidateRay : public btBroadphaseRayCallback {
 public:
  CandidateRay(const btVector3& from, const btVector3& to,
               std::vector<const btCollisionObject*>& out)
      : out_(out) {
    btVector3 dir = to - from;
    const float length = dir.length();
    // With a unit direction the ray parameter is a plain distance, which is why m_lambda_max below
    // can be the length itself.
    dir /= length;
    for (int i = 0; i < 3; ++i) {
      // An axis the ray does not move along would divide by zero, so a huge finite inverse takes
      // its place. For a ray straight down z, (0, 0, -1), the inverses are (large, large, -1) and
      // the signs (0, 0, 1); a sign tells the box test which face on that axis is met first.
      m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
    }
    m_lambda_max = length;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  std::vector<const btCollisionObject*>& out_;
};

// The box counterpart of CandidateRay: the tree hands over leaves rather than proxies, so the
// object is one step further away, through leaf->data.
class CandidateBox : public btDbvt::ICollide {
 public:
  using btDbvt::ICollide::Process;
  explicit CandidateBox(std::vector<const btCollisionObject*>& out) : out_(out) {}
  void Process(const btDbvtNode* leaf) override {
    const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
    out_.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }

 private:
  std::vector<const btCollisionObject*>& out_;
};

// Turns a caller's direction into a unit vector and cuts maxDistance in place, so callers must go
// on with the changed value. Direction (0, 0, 5) with an infinite distance gives (0, 0, 1) and
// 1e6. On false neither output is touched.
bool UsableDirection(const Vec3& direction, float& maxDistance, btVector3& unit) {
  const float length = direction.Magnitude();
  // Written as negated comparisons so that a NaN length or distance fails too; the plain "length
  // <= 1e-12f" would let NaN through.
  if (!(length > 1e-12f) || !std::isfinite(length) || !(maxDistance > 0.0f)) return false;
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  unit = ToBt(direction / length);
  return true;
}

// Nearest first, and equal distances fall back to the collider's serial, so the order does not
// hang on how the broadphase walked its trees. Two hits at 2.0 with serials 7 and 3 come out as 3,
// then 7. The distances are compared exactly: a tolerance would not give std::sort a consistent
// ordering.
bool HitLess(const HitRecord& x, const HitRecord& y) {
  if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
  return x.order < y.order;
}

// A capsule between two points, as a shape about its centre and the rotation that lays its
// y axis along the segment.
btTransform CapsulePose(const Vec3& p1, const Vec3& p2) {
  const Vec3 axis = p2 - p1;
  // Points closer than about 1e-6 give no usable axis; the capsule is then practically a sphere,
  // and any rotation serves.
  const Quat rotation =
      axis.SqrMagnitude() > 1e-12f ? Quat::FromToRotation(Vec3::up, axis) : Quat::identity;
  return ToBt(RigidPose{(p1 + p2) * 0.5f, rotation});
}

}  // namespace

// The query's own mode wins; the scene's queriesHitTriggers counts only for UseGlobal, which
// leaves the switch.
bool PhysicsScene::Impl::HitsTriggers(QueryTriggerInteraction mode) const {
  switch (mode) {
    case QueryTriggerInteraction::Collide:
      return true;
    case QueryTriggerInteraction::Ignore:
      return false;
    case QueryTriggerInteraction::UseGlobal:
      break;
  }
  return queriesHitTriggers;
}

bool PhysicsScene::Impl::Accepts(const ColliderState& c, std::uint32_t slot,
                                 const QueryFilter& filter) const {
  if (!c.enabled || !c.inWorld) return false;
  // One bit per layer: a mask of binary 101 lets layers 0 and 2 through and stops layer 1.
  if (((filter.layerMask >> c.layer) & 1u) == 0) return false;
  if (c.trigger && !HitsTriggers(filter.triggers)) return false;
  // The generation is compared as well as the slot, so an old id whose slot now holds another
  // collider does not hide the newcomer.
  return !(filter.ignore.index == slot && filter.ignore.generation == c.generation);
}

// Goes from a broadphase object to the colliders it stands for. User index 1 holds the kind and
// user index 2 the slot, in bodies or in colliders depending on that kind. The filter runs per
// collider, so one body may contribute some of its solids and not others.
void PhysicsScene::Impl::ExpandObject(const btCollisionObject* object,
                                      const QueryFilter& filter) const {
  const auto slot = static_cast<std::uint32_t>(object->getUserIndex2());
  if (object->getUserIndex() == static_cast<int>(ObjectKind::Body)) {
    const BodyState& body = bodies.At(slot);
    for (std::size_t i = 0; i < body.solids.size(); ++i) {
      const ColliderState& c = colliders.At(body.solids[i]);
      if (!Accepts(c, body.solids[i], filter)) continue;
      candidates.push_back({body.solids[i], &c, SolidPose(body, i)});
    }
    return;
  }
  const ColliderState& c = colliders.At(slot);
  if (Accepts(c, slot, filter)) candidates.push_back({slot, &c, c.object->getWorldTransform()});
}

// Fills candidates with the filtered colliders whose bounds a box of these half extents may meet
// on its way; zero extents make it a plain ray. It overwrites the shared buffers, so one gather's
// results must be used up before the next begins, even though the method is const.
void PhysicsScene::Impl::GatherAlong(const btVector3& from, const btVector3& to,
                                     const btVector3& halfExtents,
                                     const QueryFilter& filter) const {
  // Must come before the tree walk: after a step the boxes of awake bodies may lag behind their
  // poses, and a body could be missed where it now is.
  RefreshBounds();
  candidateObjects.clear();
  candidates.clear();
  CandidateRay ray(from, to, candidateObjects);
  const_cast<btDbvtBroadphase&>(broadphase).rayTest(from, to, ray, -halfExtents, halfExtents);
  for (const btCollisionObject* o : candidateObjects) ExpandObject(o, filter);
}

void PhysicsScene::Impl::GatherInBox(const btVector3& min, const btVector3& max,
                                     const QueryFilter& filter) const {
  RefreshBounds();
  candidateObjects.clear();
  candidates.clear();
  CandidateBox box(candidateObjects);
  const btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
  // Bullet keeps its proxies in two trees, one for moving and one for settled ones, so both have
  // to be walked. They share nodeStack as their traversal stack.
  for (const btDbvt& set : broadphase.m_sets) {
    set.collideTVNoStackAlloc(set.m_root, volume, nodeStack, box);
  }
  for (const btCollisionObject* o : candidateObjects) ExpandObject(o, filter);
}

// Sorts everything before cutting to the size of out, so a short span gets the nearest hits: five
// hits and room for three give the nearest three and a return of 3. The result is the number
// written, not the number found.
int PhysicsScene::Impl::SortAndCopy(std::span<SceneHit> out) const {
  std::sort(hits.begin(), hits.end(), HitLess);
  const std::size_t n = std::min(hits.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = hits[i].hit;
  return static_cast<int>(n);
}

int PhysicsScene::Impl::ConvexCastAll(const btConvexShape& shape, const btTransform& start,
                                      const Vec3& direction, float maxDistance,
                                      const QueryFilter& filter, std::span<SceneHit> out) const {
  hits.clear();
  btVector3 dir;
  if (!UsableDirection(direction, maxDistance, dir)) return 0;
  btVector3 min, max;
  shape.getAabb(start, min, max);
  // The path is gathered with the shape's world box at the start pose. A sweep does not rotate the
  // shape, so that box holds along the whole way. A sphere of radius 0.5 cast 10 along x from the
  // origin gives half extents of 0.5 and a path from (0, 0, 0) to (10, 0, 0).
  const btVector3 half = (max - min) * 0.5f;
  const btVector3 center = (max + min) * 0.5f;
  GatherAlong(center, center + dir * maxDistance, half, filter);
  for (const PlacedCollider& c : candidates) {
    ShapeHit h;
    if (!physics_detail::SweepShape(shape, start, dir, maxDistance, *c.state->shape, c.pose, h)) {
      continue;
    }
    // The serial goes in as the record's order, which HitLess needs to settle ties.
    hits.push_back(
        {{FromBt(h.point), FromBt(h.normal), h.distance, IdOf(c.slot), BodyIdOf(c.state->body)},
         c.state->serial});
  }
  return SortAndCopy(out);
}

// Bounds first, then the exact test on each candidate. With countOnly the full number is returned
// and out is ignored; otherwise the result is limited to what fits in out.
int PhysicsScene::Impl::OverlapShape(const btConvexShape& shape, const btTransform& pose,
                                     const QueryFilter& filter, std::span<ColliderId> out,
                                     bool countOnly) const {
  btVector3 min, max;
  shape.getAabb(pose, min, max);
  GatherInBox(min, max, filter);
  overlapSlots.clear();
  for (const PlacedCollider& c : candidates) {
    if (physics_detail::OverlapShapes(shape, pose, *c.state->shape, c.pose)) {
      overlapSlots.push_back(c.slot);
    }
  }
  if (countOnly) return static_cast<int>(overlapSlots.size());
  // Slots alone would be an arbitrary order; sorting by serial matches the tie rule for hits, and
  // doing it before the cut decides which colliders a short span receives.
  std::sort(overlapSlots.begin(), overlapSlots.end(), [this](std::uint32_t x, std::uint32_t y) {
    return colliders.At(x).serial < colliders.At(y).serial;
  });
  const std::size_t n = std::min(overlapSlots.size(), out.size());
  for (std::size_t i = 0; i < n; ++i) out[i] = IdOf(overlapSlots[i]);
  return static_cast<int>(n);
}

// --- rays ---

int PhysicsScene::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             const QueryFilter& filter, std::span<SceneHit> out) const {
  const Impl& m = *impl_;
  m.hits.clear();
  btVector3 dir;
  if (!UsableDirection(direction, maxDistance, dir)) return 0;
  const btVector3 from = ToBt(origin);
  // Uses the distance as UsableDirection left it, since an infinite one would put the end point at
  // infinity.
  m.GatherAlong(from, from + dir * maxDistance, btVector3(0, 0, 0), filter);
  for (const auto& c : m.candidates) {
    ShapeHit h;
    if (!physics_detail::RayShape(*c.state->shape, c.pose, from, dir, maxDistance, h)) continue;
    m.hits.push_back(
        {{FromBt(h.point), FromBt(h.normal), h.distance, m.IdOf(c.slot), m.BodyIdOf(c.state->body)},
         c.state->serial});
  }
  return m.SortAndCopy(out);
}

// A span of one is enough for the nearest hit because SortAndCopy sorts before it cuts. The work
// is still that of RaycastAll. On a miss *hit keeps its old value, and hit may be null when only
// the answer matters.
bool PhysicsScene::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           const QueryFilter& filter, SceneHit* hit) const {
  SceneHit first;
  if (RaycastAll(origin, direction, maxDistance, filter, {&first, 1}) == 0) return false;
  if (hit) *hit = first;
  return true;
}

// --- sweeps ---

int PhysicsScene::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                float maxDistance, const QueryFilter& filter,
                                std::span<SceneHit> out) const {
  // A zero or negative radius becomes a tiny sphere of 1e-4 rather than a degenerate shape.
  const btSphereShape sphere(std::max(radius, 1e-4f));
  return impl_->ConvexCastAll(sphere, ToBt(RigidPose{origin, Quat::identity}), direction,
                              maxDistance, filter, out);
}

bool PhysicsScene::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              float maxDistance, const QueryFilter& filter, SceneHit* hit) const {
  SceneHit first;
  if (SphereCastAll(origin, radius, direction, maxDistance, filter, {&first, 1}) == 0) {
    return false;
  }
  if (hit) *hit = first;
  return true;
}

int PhysicsScene::BoxCastAll(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                             const Quat& orientation, float maxDistance, const QueryFilter& filter,
                             std::span<SceneHit> out) const {
  // Signs are dropped and flat sides thickened: (-1, 0, 2) becomes (1, 0.0001, 2).
  btBoxShape box(btVector3(std::max(std::fabs(halfExtents.x), 1e-4f),
                           std::max(std::fabs(halfExtents.y), 1e-4f),
                           std::max(std::fabs(halfExtents.z), 1e-4f)));
  // Bullet counts the margin inside the box's extents, so on a thin box a fixed 0.04 could use up
  // the whole core. Capped at 0.4 of the thinnest half extent, a half extent of 0.05 gets a margin
  // of 0.02 and keeps a core of 0.03; from 0.1 upwards the margin is 0.04.
  box.setMargin(std::min(0.04f, 0.4f * box.getHalfExtentsWithMargin().minAxis()));
  return impl_->ConvexCastAll(box, ToBt(RigidPose{center, orientation}), direction, maxDistance,
                              filter, out);
}

bool PhysicsScene::BoxCast(const Vec3& center, const Vec3& halfExtents, const Vec3& direction,
                           const Quat& orientation, float maxDistance, const QueryFilter& filter,
                           SceneHit* hit) const {
  SceneHit first;
  if (BoxCastAll(center, halfExtents, direction, orientation, maxDistance, filter, {&first, 1}) ==
      0) {
    return false;
  }
  if (hit) *hit = first;
  return true;
}

bool PhysicsScene::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                               const Vec3& direction, float maxDistance, const QueryFilter& filter,
                               SceneHit* hit) const {
  // Bullet's capsule height runs between the centres of the end spheres, which is just the
  // distance between the two points. Points 1 apart with radius 0.25 make a capsule 1.5 long
  // overall.
  const btCapsuleShape capsule(std::max(radius, 1e-4f), (point2 - point1).Magnitude());
  SceneHit first;
  if (impl_->ConvexCastAll(capsule, CapsulePose(point1, point2), direction, maxDistance, filter,
                           {&first, 1}) == 0) {
    return false;
  }
  if (hit) *hit = first;
  return true;
}

// --- overlaps ---

int PhysicsScene::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter,
                                std::span<ColliderId> out) const {
  const btSphereShape sphere(std::max(radius, 1e-4f));
  return impl_->OverlapShape(sphere, ToBt(RigidPose{center, Quat::identity}), filter, out, false);
}

int PhysicsScene::CountOverlapSphere(const Vec3& center, float radius,
                                     const QueryFilter& filter) const {
  const btSphereShape sphere(std::max(radius, 1e-4f));
  // The empty span is fine here because countOnly returns before anything is copied, so the count
  // is not capped by a buffer.
  return impl_->OverlapShape(sphere, ToBt(RigidPose{center, Quat::identity}), filter, {}, true);
}

bool PhysicsScene::CheckSphere(const Vec3& center, float radius, const QueryFilter& filter) const {
  // Counts all overlaps rather than stopping at the first, so it costs as much as
  // CountOverlapSphere.
  return CountOverlapSphere(center, radius, filter) > 0;
}

int PhysicsScene::OverlapBox(const Vec3& center, const Vec3& halfExtents, const Quat& orientation,
                             const QueryFilter& filter, std::span<ColliderId> out) const {
  btBoxShape box(btVector3(std::max(std::fabs(halfExtents.x), 1e-4f),
                           std::max(std::fabs(halfExtents.y), 1e-4f),
                           std::max(std::fabs(halfExtents.z), 1e-4f)));
  box.setMargin(std::min(0.04f, 0.4f * box.getHalfExtentsWithMargin().minAxis()));
  return impl_->OverlapShape(box, ToBt(RigidPose{center, orientation}), filter, out, false);
}

int PhysicsScene::CountOverlapBox(const Vec3& center, const Vec3& halfExtents,
                                  const Quat& orientation, const QueryFilter& filter) const {
  // Keep the extents and margin the same as in OverlapBox, or the count could disagree with the
  // list for the same box.
  btBoxShape box(btVector3(std::max(std::fabs(halfExtents.x), 1e-4f),
                           std::max(std::fabs(halfExtents.y), 1e-4f),
                           std::max(std::fabs(halfExtents.z), 1e-4f)));
  box.setMargin(std::min(0.04f, 0.4f * box.getHalfExtentsWithMargin().minAxis()));
  return impl_->OverlapShape(box, ToBt(RigidPose{center, orientation}), filter, {}, true);
}

}  // namespace eng
