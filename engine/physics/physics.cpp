/*
 * Answers world-level physics calls by finding the world's PhysicsSystem and passing the work to
 * its scene. A world without a system gets a miss, an empty result or a default, and settings made
 * on it are dropped. Scene results carry collider handles, which are turned into colliders through
 * the system before they reach the caller. Queries that return several results gather them in two
 * scratch vectors kept on the system, so results must be copied out before the next such query on
 * the same world, even though the world is passed as const.
 */
#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"

namespace eng {
namespace {

QueryFilter Filter(LayerMask mask, QueryTriggerInteraction triggers) {
  QueryFilter f;
  f.layerMask = mask.value;
  f.triggers = triggers;
  return f;
}

// Takes the system and not just the scene, because only the system can map a collider handle back
// to its collider. The handle is resolved at the time of the call.
RaycastHit ToHit(const PhysicsSystem& physics, const SceneHit& h) {
  RaycastHit hit;
  hit.point = h.point;
  hit.normal = h.normal;
  hit.distance = h.distance;
  hit.colliderRef = physics.ColliderOf(h.collider);
  return hit;
}

// Runs a query that fills a span, growing the buffer until everything fits.
template <class Query>
int RunAll(std::vector<SceneHit>& scratch, Query&& query) {
  // Grows only when below 64, so room gained by an earlier query is kept and larger result sets
  // need fewer repeats.
  if (scratch.size() < 64) scratch.resize(64);
  for (;;) {
    const int n = query(std::span<SceneHit>(scratch));
    // A completely full buffer can't be told from one that cut hits off, so only a count below the
    // size is accepted. With 64 slots and exactly 64 hits the query runs again at 128, where 64 <
    // 128 ends the loop. Each attempt starts over from the front of the buffer, so the query must
    // be repeatable.
    if (static_cast<std::size_t>(n) < scratch.size()) return n;
    scratch.resize(scratch.size() * 2);
  }
}

// Through the scratch buffer into the caller's: the pointer conversion needs the scene's hits.
template <class Query>
int RunInto(PhysicsSystem& physics, std::vector<SceneHit>& scratch, std::span<RaycastHit> out,
            Query&& query) {
  // The scratch may be longer than out, so the span below is cut to out.size(): a caller with 8
  // slots gets a span of 8 even when the scratch holds 64. The copy loop relies on the query
  // returning no more than that length.
  if (scratch.size() < out.size()) scratch.resize(out.size());
  const int n = query(std::span<SceneHit>(scratch.data(), out.size()));
  // Entries of out from n onward keep whatever the caller had in them.
  for (int i = 0; i < n; ++i) out[static_cast<std::size_t>(i)] = ToHit(physics, scratch[i]);
  return n;
}

}  // namespace

Vec3 Physics::gravity(const World& world) {
  const PhysicsSystem* p = PhysicsSystem::For(world);
  // Without a system this is always the default, even after SetGravity, which has nowhere to store
  // its value then.
  return p ? p->scene().gravity() : Vec3{0, -9.81f, 0};
}

void Physics::SetGravity(World& world, const Vec3& gravity) {
  if (PhysicsSystem* p = PhysicsSystem::For(world)) p->scene().SetGravity(gravity);
}

bool Physics::queriesHitTriggers(const World& world) {
  const PhysicsSystem* p = PhysicsSystem::For(world);
  // Defaults to true when there is no system, whatever SetQueriesHitTriggers was given.
  return p ? p->scene().queriesHitTriggers() : true;
}

void Physics::SetQueriesHitTriggers(World& world, bool hit) {
  if (PhysicsSystem* p = PhysicsSystem::For(world)) p->scene().SetQueriesHitTriggers(hit);
}

void Physics::IgnoreLayerCollision(World& world, int layer1, int layer2, bool ignore) {
  if (PhysicsSystem* p = PhysicsSystem::For(world)) {
    p->scene().IgnoreLayerCollision(layer1, layer2, ignore);
  }
}

bool Physics::GetIgnoreLayerCollision(const World& world, int layer1, int layer2) {
  const PhysicsSystem* p = PhysicsSystem::For(world);
  // Without a system no pair counts as ignored.
  return p && p->scene().matrix().Ignores(layer1, layer2);
}

// --- rays ---

bool Physics::Raycast(const World& world, const Vec3& origin, const Vec3& direction,
                      float maxDistance, LayerMask layerMask, QTI triggers) {
  const PhysicsSystem* p = PhysicsSystem::For(world);
  // No hit is requested from the scene here, so the caller learns only whether something was
  // struck.
  return p && p->scene().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers));
}

bool Physics::Raycast(const World& world, const Vec3& origin, const Vec3& direction,
                      RaycastHit& hitInfo, float maxDistance, LayerMask layerMask, QTI triggers) {
  // Cleared before the query so that a miss, or a world without a system, can't leave an earlier
  // call's hit behind.
  hitInfo = {};
  const PhysicsSystem* p = PhysicsSystem::For(world);
  SceneHit h;
  // The null test has to come first, since the rest of the condition dereferences p. h is read
  // only after the scene has reported a hit.
  if (!p || !p->scene().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers), &h)) {
    return false;
  }
  hitInfo = ToHit(*p, h);
  return true;
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hitInfo, float maxDistance,
                      LayerMask layerMask, QTI triggers) {
  return Raycast(world, ray.origin, ray.direction, hitInfo, maxDistance, layerMask, triggers);
}

void Physics::RaycastAll(const World& world, const Vec3& origin, const Vec3& direction,
                         std::vector<RaycastHit>& out, float maxDistance, LayerMask layerMask,
                         QTI triggers) {
  // Cleared ahead of the system test, so a world without physics yields an empty list and not old
  // hits. Clearing keeps the vector's capacity, which makes reusing one vector cheap.
  out.clear();
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return;
  // The lambda receives a fresh span on each attempt, because growing the scratch can move its
  // storage.
  const int n = RunAll(p->hitScratch_, [&](std::span<SceneHit> buffer) {
    return p->scene().RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers),
                                 buffer);
  });
  // Only the first n entries belong to this query; those behind them may be left over from earlier
  // ones. Conversion waits until here so that attempts with too small a buffer cost no handle
  // lookups.
  for (int i = 0; i < n; ++i) out.push_back(ToHit(*p, p->hitScratch_[i]));
}

int Physics::RaycastNonAlloc(const World& world, const Vec3& origin, const Vec3& direction,
                             std::span<RaycastHit> results, float maxDistance, LayerMask layerMask,
                             QTI triggers) {
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return 0;
  // The same scene query as RaycastAll, but run once with a fixed limit. A return value equal to
  // results.size() can therefore mean that further hits were left out.
  return RunInto(*p, p->hitScratch_, results, [&](std::span<SceneHit> buffer) {
    return p->scene().RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers),
                                 buffer);
  });
}

bool Physics::Linecast(const World& world, const Vec3& start, const Vec3& end, LayerMask layerMask,
                       QTI triggers) {
  // The segment's length becomes the distance limit: from (0, 0, 0) to (3, 0, 4) the limit is 5.
  // The direction is passed on as the plain difference, not normalized here.
  return Raycast(world, start, end - start, (end - start).Magnitude(), layerMask, triggers);
}

bool Physics::Linecast(const World& world, const Vec3& start, const Vec3& end, RaycastHit& hitInfo,
                       LayerMask layerMask, QTI triggers) {
  return Raycast(world, start, end - start, hitInfo, (end - start).Magnitude(), layerMask,
                 triggers);
}

// --- sweeps ---

bool Physics::SphereCast(const World& world, const Vec3& origin, float radius,
                         const Vec3& direction, RaycastHit& hitInfo, float maxDistance,
                         LayerMask layerMask, QTI triggers) {
  // Follows the ray version: reset first, fill only on a hit, so false leaves a default hitInfo.
  hitInfo = {};
  const PhysicsSystem* p = PhysicsSystem::For(world);
  SceneHit h;
  if (!p || !p->scene().SphereCast(origin, radius, direction, maxDistance,
                                   Filter(layerMask, triggers), &h)) {
    return false;
  }
  hitInfo = ToHit(*p, h);
  return true;
}

bool Physics::SphereCast(const World& world, const Ray& ray, float radius, RaycastHit& hitInfo,
                         float maxDistance, LayerMask layerMask, QTI triggers) {
  return SphereCast(world, ray.origin, radius, ray.direction, hitInfo, maxDistance, layerMask,
                    triggers);
}

void Physics::SphereCastAll(const World& world, const Vec3& origin, float radius,
                            const Vec3& direction, std::vector<RaycastHit>& out, float maxDistance,
                            LayerMask layerMask, QTI triggers) {
  out.clear();
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return;
  // Both attempts and filter work as in RaycastAll; the hits stay in the scratch and n says how
  // many are valid.
  const int n = RunAll(p->hitScratch_, [&](std::span<SceneHit> buffer) {
    return p->scene().SphereCastAll(origin, radius, direction, maxDistance,
                                    Filter(layerMask, triggers), buffer);
  });
  for (int i = 0; i < n; ++i) out.push_back(ToHit(*p, p->hitScratch_[i]));
}

int Physics::SphereCastNonAlloc(const World& world, const Vec3& origin, float radius,
                                const Vec3& direction, std::span<RaycastHit> results,
                                float maxDistance, LayerMask layerMask, QTI triggers) {
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return 0;
  // Runs once against a span as long as results, so it never enlarges the caller's storage.
  return RunInto(*p, p->hitScratch_, results, [&](std::span<SceneHit> buffer) {
    return p->scene().SphereCastAll(origin, radius, direction, maxDistance,
                                    Filter(layerMask, triggers), buffer);
  });
}

bool Physics::BoxCast(const World& world, const Vec3& center, const Vec3& halfExtents,
                      const Vec3& direction, RaycastHit& hitInfo, const Quat& orientation,
                      float maxDistance, LayerMask layerMask, QTI triggers) {
  hitInfo = {};
  const PhysicsSystem* p = PhysicsSystem::For(world);
  SceneHit h;
  // The scene takes orientation before the distance, unlike the parameter list above. Center, half
  // extents and direction are all Vec3, so swapping them would still compile.
  if (!p || !p->scene().BoxCast(center, halfExtents, direction, orientation, maxDistance,
                                Filter(layerMask, triggers), &h)) {
    return false;
  }
  hitInfo = ToHit(*p, h);
  return true;
}

int Physics::BoxCastNonAlloc(const World& world, const Vec3& center, const Vec3& halfExtents,
                             const Vec3& direction, std::span<RaycastHit> results,
                             const Quat& orientation, float maxDistance, LayerMask layerMask,
                             QTI triggers) {
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return 0;
  // Uses the scene's collect-all sweep, limited to the caller's slots.
  return RunInto(*p, p->hitScratch_, results, [&](std::span<SceneHit> buffer) {
    return p->scene().BoxCastAll(center, halfExtents, direction, orientation, maxDistance,
                                 Filter(layerMask, triggers), buffer);
  });
}

bool Physics::CapsuleCast(const World& world, const Vec3& point1, const Vec3& point2, float radius,
                          const Vec3& direction, RaycastHit& hitInfo, float maxDistance,
                          LayerMask layerMask, QTI triggers) {
  hitInfo = {};
  const PhysicsSystem* p = PhysicsSystem::For(world);
  SceneHit h;
  // The two points and the direction share one type, so their order must be kept by hand.
  if (!p || !p->scene().CapsuleCast(point1, point2, radius, direction, maxDistance,
                                    Filter(layerMask, triggers), &h)) {
    return false;
  }
  hitInfo = ToHit(*p, h);
  return true;
}

// --- overlaps ---

void Physics::OverlapSphere(const World& world, const Vec3& position, float radius,
                            std::vector<Collider*>& out, LayerMask layerMask, QTI triggers) {
  out.clear();
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return;
  const QueryFilter f = Filter(layerMask, triggers);
  // Counts first, then sizes the scratch to exactly that number, so a single fill is enough. Both
  // calls must use the same filter and shape, or the count would not match. This can also shrink
  // the scratch, which is why the NonAlloc versions check its size each time.
  p->idScratch_.resize(
      static_cast<std::size_t>(p->scene().CountOverlapSphere(position, radius, f)));
  const int n = p->scene().OverlapSphere(position, radius, f, p->idScratch_);
  for (int i = 0; i < n; ++i) {
    // A handle that resolves to no collider is skipped, so out may end up shorter than n.
    if (Collider* c = p->ColliderOf(p->idScratch_[static_cast<std::size_t>(i)])) out.push_back(c);
  }
}

int Physics::OverlapSphereNonAlloc(const World& world, const Vec3& position, float radius,
                                   std::span<Collider*> results, LayerMask layerMask,
                                   QTI triggers) {
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return 0;
  if (p->idScratch_.size() < results.size()) p->idScratch_.resize(results.size());
  // The span is limited to results.size() because the scratch may be longer, and the loop below
  // writes n entries into results.
  const int n = p->scene().OverlapSphere(position, radius, Filter(layerMask, triggers),
                                         std::span(p->idScratch_.data(), results.size()));
  for (int i = 0; i < n; ++i) {
    // Stored as returned, null included, so that slots and the returned count stay in step.
    results[static_cast<std::size_t>(i)] =
        p->ColliderOf(p->idScratch_[static_cast<std::size_t>(i)]);
  }
  return n;
}

void Physics::OverlapBox(const World& world, const Vec3& center, const Vec3& halfExtents,
                         std::vector<Collider*>& out, const Quat& orientation, LayerMask layerMask,
                         QTI triggers) {
  out.clear();
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return;
  const QueryFilter f = Filter(layerMask, triggers);
  // The same count-then-fill pattern as OverlapSphere, with orientation passed to both calls.
  p->idScratch_.resize(
      static_cast<std::size_t>(p->scene().CountOverlapBox(center, halfExtents, orientation, f)));
  const int n = p->scene().OverlapBox(center, halfExtents, orientation, f, p->idScratch_);
  for (int i = 0; i < n; ++i) {
    if (Collider* c = p->ColliderOf(p->idScratch_[static_cast<std::size_t>(i)])) out.push_back(c);
  }
}

int Physics::OverlapBoxNonAlloc(const World& world, const Vec3& center, const Vec3& halfExtents,
                                std::span<Collider*> results, const Quat& orientation,
                                LayerMask layerMask, QTI triggers) {
  PhysicsSystem* p = PhysicsSystem::For(world);
  if (!p) return 0;
  // Grows only when too short; a longer scratch is left alone and cut down by the span in the
  // call.
  if (p->idScratch_.size() < results.size()) p->idScratch_.resize(results.size());
  const int n = p->scene().OverlapBox(center, halfExtents, orientation, Filter(layerMask, triggers),
                                      std::span(p->idScratch_.data(), results.size()));
  for (int i = 0; i < n; ++i) {
    results[static_cast<std::size_t>(i)] =
        p->ColliderOf(p->idScratch_[static_cast<std::size_t>(i)]);
  }
  return n;
}

bool Physics::CheckSphere(const World& world, const Vec3& position, float radius,
                          LayerMask layerMask, QTI triggers) {
  const PhysicsSystem* p = PhysicsSystem::For(world);
  // Needs no scratch, since only a yes or no comes back; a world without a system answers no.
  return p && p->scene().CheckSphere(position, radius, Filter(layerMask, triggers));
}

}  // namespace eng
