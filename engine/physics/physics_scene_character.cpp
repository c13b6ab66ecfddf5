// PhysicsScene: the character capsule's collide-and-slide move. Three passes, as character
// controllers usually do it: up by the step height (and any upward motion), across with sliding,
// then down by what was lifted (and any downward motion). A low step is climbed because the
// capsule passes over it in the middle pass; ground steeper than the slope limit is a wall.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/math/mathf.h"
#include "engine/physics/detail/scene_impl.h"
#include "engine/physics/detail/shape_geometry.h"
#include "engine/physics/physics_scene.h"

namespace eng {

using physics_detail::BodyState;
using physics_detail::ColliderState;
using physics_detail::FromBt;
using physics_detail::SpringState;
using physics_detail::ToBt;

namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr float kTiny = 1e-6f;

class CharacterSweeper {
 public:
  CharacterSweeper(const PhysicsScene::Impl& scene, const btConvexShape& shape,
                   const QueryFilter& filter)
      : scene_(scene), shape_(shape), filter_(filter) {}

  bool Sweep(const Vec3& from, const Vec3& direction, float distance, SceneHit& hit) const {
    const btTransform start(btQuaternion::getIdentity(), ToBt(from));
    return scene_.ConvexCastAll(shape_, start, direction, distance, filter_, {&hit, 1}) > 0;
  }

  // The foot often lands on a step's edge, whose contact normal leans however steep the step's
  // top is; the surface itself, just past the contact, tells a step from a slope.
  float SurfaceUpAt(const Vec3& contact, const Vec3& forward, float fallback) const {
    SceneHit hit;
    const Vec3 from = contact + forward * 0.02f + Vec3::up * 0.05f;
    QueryFilter filter = filter_;
    if (scene_.ConvexCastAll(probe_, btTransform(btQuaternion::getIdentity(), ToBt(from)),
                             Vec3::down, 0.1f, filter, {&hit, 1}) > 0) {
      return hit.normal.y;
    }
    return fallback;
  }

  // Pushes the capsule out of whatever it sank into (placed there, or moved into by a body).
  Vec3 Depenetrate(Vec3 position) const {
    for (int i = 0; i < kDepenetrationIterations; ++i) {
      const btTransform pose(btQuaternion::getIdentity(), ToBt(position));
      btVector3 min, max;
      shape_.getAabb(pose, min, max);
      scene_.GatherInBox(min, max, filter_);
      btVector3 deepest(0, 0, 0);
      for (const auto& c : scene_.candidates) {
        btVector3 push;
        if (physics_detail::PenetrationOf(shape_, pose, *c.state->shape, c.pose, push) &&
            push.length2() > deepest.length2()) {
          deepest = push;
        }
      }
      if (deepest.length2() < kTiny * kTiny) break;
      position += FromBt(deepest) * 1.001f;
    }
    return position;
  }

 private:
  const PhysicsScene::Impl& scene_;
  const btConvexShape& shape_;
  const QueryFilter& filter_;
  btSphereShape probe_{0.005f};
};

}  // namespace

CollisionFlags PhysicsScene::MoveCharacter(ColliderId id, const Vec3& motion,
                                           const CharacterSettings& settings, bool canStep) {
  Impl& m = *impl_;
  ColliderState& c = m.Collider(id);
  if (!c.character || c.shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) {
    throw std::invalid_argument("MoveCharacter needs a character collider");
  }
  CollisionFlags flags = CollisionFlags::None;
  if (!c.inWorld) return flags;
  if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z)) {
    return flags;
  }

  QueryFilter filter;
  filter.layerMask = m.matrix.CollidingMask(c.layer);
  filter.triggers = QueryTriggerInteraction::Ignore;
  filter.ignore = id;
  const CharacterSweeper sweeper(m, static_cast<const btConvexShape&>(*c.shape), filter);
  const float skin = std::max(settings.skinWidth, 0.001f);
  const auto& capsule = static_cast<const btCapsuleShape&>(*c.shape);
  const float footOffset = capsule.getHalfHeight() + capsule.getRadius();  // centre to bottom
  const float walkableY = std::cos(Mathf::Clamp(settings.slopeLimit, 0.0f, 90.0f) * Mathf::Deg2Rad);

  const Vec3 start = sweeper.Depenetrate(c.pose.position);
  const Vec3 horizontal{motion.x, 0, motion.z};
  const float upMotion = std::max(motion.y, 0.0f);
  const float downMotion = std::max(-motion.y, 0.0f);

  struct Outcome {
    Vec3 position;
    CollisionFlags flags = CollisionFlags::None;
    float groundY = 1;  // the up component of the ground's normal, when Below
    Vec3 groundPoint;
  };
  // Stops short of a hit so that the gap left along the surface's normal is the skin width.
  const auto advanceTo = [skin](const SceneHit& hit, const Vec3& dir, float length) {
    const float facing = std::max(std::fabs(Vec3::Dot(dir, hit.normal)), 0.2f);
    return Mathf::Clamp(hit.distance - skin / facing, 0.0f, length);
  };
  const auto attempt = [&](float lift, float snap) {
    Outcome out{start, CollisionFlags::None, 1, Vec3::zero};
    Vec3& pos = out.position;
    // Up.
    float lifted = 0;
    if (lift + upMotion > 0) {
      const float want = lift + upMotion;
      SceneHit hit;
      float moved = want;
      if (sweeper.Sweep(pos, Vec3::up, want + skin, hit)) {
        moved = advanceTo(hit, Vec3::up, want);
        if (upMotion > 0) out.flags |= CollisionFlags::Above;
      }
      pos += Vec3::up * moved;
      lifted = moved - std::min(moved, upMotion);  // the caller's rise comes first
    }
    // Across.
    Vec3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.SqrMagnitude() > kTiny * kTiny; ++i) {
      const float length = remaining.Magnitude();
      const Vec3 dir = remaining / length;
      SceneHit hit;
      if (!sweeper.Sweep(pos, dir, length + skin, hit)) {
        pos += remaining;
        break;
      }
      const float advance = advanceTo(hit, dir, length);
      pos += dir * advance;
      out.flags |= CollisionFlags::Sides;
      Vec3 rest = dir * (length - advance);
      Vec3 n = hit.normal;
      if (n.y < walkableY) {
        n.y = 0;  // too steep to climb: slide along it, never up it
        n = n.Normalized();
        if (n == Vec3::zero) break;
      }
      rest -= n * Vec3::Dot(rest, n);
      remaining = rest;
    }
    // Down, probing a little further (snap) to stay on the ground when walking down steps.
    const float drop = lifted + downMotion;
    if (drop + snap > 0) {
      SceneHit hit;
      if (sweeper.Sweep(pos, Vec3::down, drop + snap + skin, hit)) {
        pos += Vec3::down * advanceTo(hit, Vec3::down, drop + snap);
        if (hit.normal.y > 0) {
          out.flags |= CollisionFlags::Below;
          out.groundY = hit.normal.y;
          out.groundPoint = hit.point;
        }
      } else {
        pos += Vec3::down * drop;
      }
    }
    return out;
  };

  // Snapping down keeps a walking character on the ground down steps, but not as it jumps.
  const float snap = canStep && motion.y <= 0 ? std::max(settings.stepOffset, 0.0f) : 0.0f;
  Outcome result = attempt(0.0f, snap);
  const bool stepping = canStep && settings.stepOffset > 0 && horizontal.SqrMagnitude() > kTiny;
  if (stepping && HasFlag(result.flags, CollisionFlags::Sides)) {
    // Blocked: try stepping over. It counts only if it came down on something higher, by no more
    // than the step height, on walkable ground, and got further; otherwise the rounded foot
    // merely slid up an edge or a steep slope, or passed over nothing.
    const Outcome stepped = attempt(settings.stepOffset, 0.0f);
    const auto progress = [&](const Outcome& o) {
      const Vec3 d = o.position - start;
      return d.x * d.x + d.z * d.z;
    };
    const auto isStep = [&] {
      if (!HasFlag(stepped.flags, CollisionFlags::Below)) return false;
      if (stepped.position.y - start.y - upMotion <= 1e-3f) return false;
      const float stepHeight = stepped.groundPoint.y - (start.y - footOffset);
      if (stepHeight > settings.stepOffset + 1e-3f) return false;
      const float surfaceUp =
          sweeper.SurfaceUpAt(stepped.groundPoint, horizontal.Normalized(), stepped.groundY);
      return surfaceUp >= walkableY && progress(stepped) > progress(result) + 1e-8f;
    };
    if (isStep()) result = stepped;
  }
  flags = result.flags;
  const Vec3 pos = result.position;

  c.pose.position = pos;
  m.UpdateOwnObjectPose(c);
  return flags;
}

}  // namespace eng
