/*
 * Answers rays, convex sweeps, overlaps, penetration and closest points for one Bullet shape at a
 * given pose. Rays and closest points are moved into the shape's frame and solved per shape type,
 * while the other queries hand convex shapes to Bullet's GJK and EPA solvers. A triangle mesh is
 * walked by callbacks that keep the best answer so far, which the entry point reads afterwards.
 * Ray and sweep directions must be unit length, because t is used as a distance.
 */
#include "engine/physics/detail/shape_geometry.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/detail/bullet_math.h"

namespace eng::physics_detail {
namespace {

// One cut-off serves three different quantities: a direction component, a squared sideways length
// in RayCapsule and a triangle's determinant.
constexpr float kParallel = 1e-12f;
constexpr float kSweepTolerance = 1e-4f;
constexpr int kSweepIterations = 32;

// --- rays, in the shape's frame ---

bool RayBox(const btVector3& half, const btVector3& o, const btVector3& d, float maxT, float& t,
            btVector3& normal) {
  if (std::fabs(o.x()) <= half.x() && std::fabs(o.y()) <= half.y() &&
      std::fabs(o.z()) <= half.z()) {
    return false;  // starts inside
  }
  // Slab test: the ray is in the box from its latest entry to its earliest exit over the axes.
  // Starting exit at maxT also rejects boxes out of reach. With half extents 1, a ray from x = -3
  // along +x gets t1 = 2 and t2 = 4, so it enters at 2.
  float enter = -std::numeric_limits<float>::infinity();
  float exit = maxT;
  int enterAxis = -1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces misses if it lies outside them; otherwise the axis sets no
    // limit. Skipping it also avoids a division by zero.
    if (std::fabs(d[i]) < kParallel) {
      if (std::fabs(o[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - o[i]) / d[i];
    float t2 = (half[i] - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
    }
    exit = std::min(exit, t2);
  }
  // The origin is outside, so a hit enters at t >= 0.
  if (enterAxis < 0 || enter > exit || enter < 0) return false;
  t = enter;
  normal.setValue(0, 0, 0);
  normal[enterAxis] = d[enterAxis] > 0 ? -1.0f : 1.0f;
  return true;
}

// The first t >= 0 at which the ray meets the sphere; the origin must be outside.
bool RaySphere(const btVector3& center, float r, const btVector3& o, const btVector3& d, float& t) {
  // With d of unit length, t solves t*t + 2*b*t + c = 0 and the smaller root is the entry. For a
  // unit sphere at the origin and a ray from x = -3 along +x, b = -3, c = 8 and disc = 1, so t =
  // 2. No upper limit is applied; callers compare t with theirs.
  const btVector3 m = o - center;
  const float b = m.dot(d);
  const float c = m.length2() - r * r;
  if (c > 0 && b > 0) return false;
  const float disc = b * b - c;
  if (disc < 0) return false;
  t = std::max(-b - std::sqrt(disc), 0.0f);
  return true;
}

btVector3 ClosestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const float len2 = ab.length2();
  // A capsule with zero half height has such a segment, and the division below would fail on it.
  if (len2 <= 0) return a;
  const float s = std::clamp((p - a).dot(ab) / len2, 0.0f, 1.0f);
  return a + ab * s;
}

// Takes the nearest touch among the tube and a whole sphere at each end. The spheres' inner halves
// lie within the capsule, so a ray from outside cannot meet them before the real surface.
bool RayCapsule(int axis, float r, float halfHeight, const btVector3& o, const btVector3& d,
                float maxT, float& t, btVector3& normal) {
  btVector3 p0(0, 0, 0), p1(0, 0, 0);
  p0[axis] = -halfHeight;
  p1[axis] = halfHeight;
  if ((o - ClosestOnSegment(o, p0, p1)).length2() <= r * r) return false;
  float best = std::numeric_limits<float>::infinity();
  // The side: a circle of radius r in the plane across the axis.
  const int u = (axis + 1) % 3;
  const int v = (axis + 2) % 3;
  // The sideways part of d need not be unit length, so unlike in RaySphere the factor a stays in
  // the quadratic.
  const float a = d[u] * d[u] + d[v] * d[v];
  if (a > kParallel) {
    const float b = o[u] * d[u] + o[v] * d[v];
    const float c = o[u] * o[u] + o[v] * o[v] - r * r;
    const float disc = b * b - a * c;
    if (disc >= 0) {
      const float tc = (-b - std::sqrt(disc)) / a;
      // A hit on the endless cylinder counts only between the cap centres; beyond them the caps
      // decide.
      if (tc >= 0 && std::fabs(o[axis] + d[axis] * tc) <= halfHeight) best = tc;
    }
  }
  for (const btVector3& cap : {p0, p1}) {
    float tc;
    if (RaySphere(cap, r, o, d, tc) && tc < best) best = tc;
  }
  if (!(best <= maxT)) return false;
  t = best;
  const btVector3 at = o + d * t;
  // The nearest axis point is level with a hit on the tube and is the cap's centre for a hit on a
  // cap, so one formula serves both.
  normal = (at - ClosestOnSegment(at, p0, p1)).normalized();
  return true;
}

// Keeps the nearest front-facing triangle. best_ starts as the ray's length and shrinks with each
// hit; normal_ means something only once hit_ is set.
class RayTriangles : public btTriangleCallback {
 public:
  RayTriangles(const btVector3& o, const btVector3& d, float maxT) : o_(o), d_(d), best_(maxT) {}

  void processTriangle(btVector3* tri, int, int) override {
    const btVector3 e1 = tri[1] - tri[0];
    const btVector3 e2 = tri[2] - tri[0];
    // Moller-Trumbore test: u and v are the hit's weights for tri[1] and tri[2], so it lies inside
    // when neither is negative and their sum is at most 1. det is positive when the ray runs
    // against e1 x e2, so the winding decides which side can be hit.
    const btVector3 p = d_.cross(e2);
    const float det = e1.dot(p);
    if (det <= kParallel) return;  // seen from behind, or edge on
    const btVector3 s = o_ - tri[0];
    const float u = s.dot(p) / det;
    if (u < 0 || u > 1) return;
    const btVector3 q = s.cross(e1);
    const float v = d_.dot(q) / det;
    if (v < 0 || u + v > 1) return;
    const float t = e2.dot(q) / det;
    if (t < 0 || t > best_) return;
    best_ = t;
    normal_ = e1.cross(e2).normalized();
    hit_ = true;
  }

  bool hit_ = false;
  btVector3 normal_;
  float best() const { return best_; }

 private:
  btVector3 o_, d_;
  float best_;
};

// --- convex sweeps and overlaps ---

// GJK distance between the shapes' cores; false when the cores overlap.
bool CoreDistance(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                  const btTransform& tb, btGjkEpaSolver2::sResults& r) {
  return btGjkEpaSolver2::Distance(&a, ta, &b, tb, btVector3(1, 0, 0), r);
}

// Conservative advancement along the ray through the shapes' difference: each step moves the
// caster by the gap over its closing speed, which never passes the first touch.
bool ConvexSweep(const btConvexShape& a, const btTransform& start, const btVector3& dir, float maxT,
                 const btConvexShape& b, const btTransform& tb, ShapeHit& hit) {
  // Cores are the shapes without their margins, so both margins come off the core distance. Two
  // spheres of radius 0.5 with centres 5 apart along the path have a gap of 5 - 1 = 4; t becomes 4
  // and the next pass finds them touching.
  const float margins = a.getMargin() + b.getMargin();
  btTransform ta = start;
  float t = 0;
  btVector3 normal(0, 1, 0);
  btVector3 point = tb.getOrigin();
  for (int i = 0; i < kSweepIterations; ++i) {
    ta.setOrigin(start.getOrigin() + dir * t);
    btGjkEpaSolver2::sResults r;
    if (!CoreDistance(a, ta, b, tb, r)) {
      // Cores that overlap at the start are no hit. Later it means the last step went slightly too
      // deep, so t stands, with the normal and point of the pass before.
      if (i == 0) return false;
      break;
    }
    const float gap = r.distance - margins;
    if (i == 0 && gap <= 0) return false;
    normal = r.normal;
    point = r.witnesses[1] + r.normal * b.getMargin();
    if (gap <= kSweepTolerance) break;
    const float closing = -dir.dot(r.normal);
    if (closing <= 1e-6f) return false;
    t += gap / closing;
    if (t > maxT) return false;
  }
  hit.distance = t;
  hit.normal = normal;
  hit.point = point;
  return true;
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                   const btTransform& tb) {
  btGjkEpaSolver2::sResults r;
  if (!CoreDistance(a, ta, b, tb, r)) return true;
  return r.distance - a.getMargin() - b.getMargin() <= 0;
}

void LocalAabb(const btConvexShape& shape, const btTransform& pose, btVector3& min,
               btVector3& max) {
  shape.getAabb(pose, min, max);
}

// Sweeps the caster against one triangle at a time and keeps the earliest hit. best_ also limits
// the next sweep, so farther triangles are dropped early.
class SweepTriangles : public btTriangleCallback {
 public:
  SweepTriangles(const btConvexShape& cast, const btTransform& start, const btVector3& dir,
                 float maxT)
      : cast_(cast), start_(start), dir_(dir), best_(maxT) {}

  void processTriangle(btVector3* tri, int, int) override {
    const btVector3 n = (tri[1] - tri[0]).cross(tri[2] - tri[0]);
    if (n.dot(dir_) >= 0) return;  // moving away from the front face, or along it
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    // Bullet gives a new shape a margin of its own, which would thicken the triangle.
    triangle.setMargin(0);
    ShapeHit h;
    if (ConvexSweep(cast_, start_, dir_, best_, triangle, btTransform::getIdentity(), h) &&
        h.distance <= best_) {
      best_ = h.distance;
      hit_ = h;
      found_ = true;
    }
  }

  bool found_ = false;
  ShapeHit hit_;

 private:
  const btConvexShape& cast_;
  btTransform start_;
  btVector3 dir_;
  float best_;
};

// Looks for one touching triangle, whichever way it faces. The callback cannot stop Bullet's walk,
// so it returns at once after the first find.
class OverlapTriangles : public btTriangleCallback {
 public:
  OverlapTriangles(const btConvexShape& query, const btTransform& pose)
      : query_(query), pose_(pose) {}

  void processTriangle(btVector3* tri, int, int) override {
    if (found_) return;
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(0);
    found_ = ConvexOverlap(query_, pose_, triangle, btTransform::getIdentity());
  }

  bool found_ = false;

 private:
  const btConvexShape& query_;
  btTransform pose_;
};

// Keeps the deepest triangle's push alone, not a sum over the triangles.
class PenetrationTriangles : public btTriangleCallback {
 public:
  PenetrationTriangles(const btConvexShape& query, const btTransform& pose)
      : query_(query), pose_(pose) {}

  void processTriangle(btVector3* tri, int, int) override {
    btTriangleShape triangle(tri[0], tri[1], tri[2]);
    triangle.setMargin(0);
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Penetration(&query_, pose_, &triangle, btTransform::getIdentity(),
                                      btVector3(1, 0, 0), r, true)) {
      return;
    }
    // Bullet reports penetration as a negative distance.
    const float depth = -r.distance;
    if (depth > depth_) {
      depth_ = depth;
      push_ = r.normal * depth;
      found_ = true;
    }
  }

  bool found_ = false;
  float depth_ = 0;
  btVector3 push_{0, 0, 0};

 private:
  const btConvexShape& query_;
  btTransform pose_;
};

// best_ is a squared distance and stays infinite if no triangle was visited, which ClosestPointOn
// checks.
class ClosestTriangles : public btTriangleCallback {
 public:
  explicit ClosestTriangles(const btVector3& p) : p_(p) {}

  void processTriangle(btVector3* tri, int, int) override {
    const btVector3 q = ClosestOnTriangle(p_, tri[0], tri[1], tri[2]);
    const float d2 = (q - p_).length2();
    if (d2 < best_) {
      best_ = d2;
      closest_ = q;
    }
  }

  btVector3 closest_{0, 0, 0};
  float best_ = std::numeric_limits<float>::infinity();

 private:
  // Voronoi regions of the triangle, after Ericson's Real-Time Collision Detection 5.1.5.
  static btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b,
                                     const btVector3& c) {
    // Each return rules out a region for the tests after it, so their order matters. With a =
    // (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0), d1 = 2, d3 = -2 and vc = -8, so edge ab
    // answers with a + ab * (2 / 4) = (1,0,0).
    const btVector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = ab.dot(ap), d2 = ac.dot(ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const btVector3 bp = p - b;
    const float d3 = ab.dot(bp), d4 = ac.dot(bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const btVector3 cp = p - c;
    const float d5 = ab.dot(cp), d6 = ac.dot(cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) {
      return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    }
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
  }

  btVector3 p_;
};

const btBvhTriangleMeshShape* AsMesh(const btCollisionShape& shape) {
  return shape.getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE
             ? static_cast<const btBvhTriangleMeshShape*>(&shape)
             : nullptr;
}

}  // namespace

// Writes hit only on success. For a mesh maxDistance must be finite, as it is multiplied into the
// ray's end point.
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
              const btVector3& direction, float maxDistance, ShapeHit& hit) {
  const btVector3 o = pose.invXform(origin);
  // The transpose of a rotation is its inverse. Lengths are kept, so t found in the shape's frame
  // is also the world distance.
  const btVector3 d = pose.getBasis().transpose() * direction;
  float t = 0;
  btVector3 n(0, 1, 0);
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto& box = static_cast<const btBoxShape&>(shape);
      // Bullet stores a box shrunk by its margin; this gives the full size.
      if (!RayBox(box.getHalfExtentsWithMargin(), o, d, maxDistance, t, n)) return false;
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      if (o.length2() <= r * r) return false;
      if (!RaySphere(btVector3(0, 0, 0), r, o, d, t) || t > maxDistance) return false;
      n = (o + d * t).normalized();
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      if (!RayCapsule(capsule.getUpAxis(), capsule.getRadius(), capsule.getHalfHeight(), o, d,
                      maxDistance, t, n)) {
        return false;
      }
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      RayTriangles triangles(o, d, maxDistance);
      const_cast<btBvhTriangleMeshShape*>(AsMesh(shape))
          ->performRaycast(&triangles, o, o + d * maxDistance);
      if (!triangles.hit_) return false;
      t = triangles.best();
      n = triangles.normal_;
      break;
    }
    // Other kinds, such as a compound or a convex hull, are never hit by a ray, though SweepShape
    // accepts any convex shape.
    default:
      return false;
  }
  hit.distance = t;
  hit.point = origin + direction * t;
  hit.normal = pose.getBasis() * n;
  return true;
}

bool SweepShape(const btConvexShape& cast, const btTransform& start, const btVector3& direction,
                float maxDistance, const btCollisionShape& shape, const btTransform& pose,
                ShapeHit& hit) {
  if (shape.isConvex()) {
    return ConvexSweep(cast, start, direction, maxDistance,
                       static_cast<const btConvexShape&>(shape), pose, hit);
  }
  const btBvhTriangleMeshShape* mesh = AsMesh(shape);
  if (!mesh) return false;
  const btTransform inverse = pose.inverse();
  const btTransform localStart = inverse * start;
  const btVector3 localDir = pose.getBasis().transpose() * direction;
  btTransform localEnd = localStart;
  localEnd.setOrigin(localStart.getOrigin() + localDir * maxDistance);
  btVector3 min0, max0, min1, max1;
  LocalAabb(cast, localStart, min0, max0);
  LocalAabb(cast, localEnd, min1, max1);
  // The caster only translates, so the box around its start and end covers the whole path. A
  // sphere of radius 0.5 moved 10 along x from the origin spans -0.5 to 10.5.
  min0.setMin(min1);
  max0.setMax(max1);
  SweepTriangles triangles(cast, localStart, localDir, maxDistance);
  mesh->processAllTriangles(&triangles, min0, max0);
  if (!triangles.found_) return false;
  hit.distance = triangles.hit_.distance;
  hit.point = pose * triangles.hit_.point;
  hit.normal = pose.getBasis() * triangles.hit_.normal;
  return true;
}

bool OverlapShapes(const btConvexShape& query, const btTransform& queryPose,
                   const btCollisionShape& shape, const btTransform& pose) {
  if (shape.isConvex()) {
    return ConvexOverlap(query, queryPose, static_cast<const btConvexShape&>(shape), pose);
  }
  // A mesh is only its surface here: a query wholly inside a closed one touches no triangle and
  // does not overlap.
  const btBvhTriangleMeshShape* mesh = AsMesh(shape);
  if (!mesh) return false;
  const btTransform local = pose.inverse() * queryPose;
  btVector3 min, max;
  LocalAabb(query, local, min, max);
  OverlapTriangles triangles(query, local);
  mesh->processAllTriangles(&triangles, min, max);
  return triangles.found_;
}

bool PenetrationOf(const btConvexShape& query, const btTransform& queryPose,
                   const btCollisionShape& shape, const btTransform& pose, btVector3& push) {
  if (shape.isConvex()) {
    btGjkEpaSolver2::sResults r;
    if (!btGjkEpaSolver2::Penetration(&query, queryPose, &static_cast<const btConvexShape&>(shape),
                                      pose, btVector3(1, 0, 0), r, true)) {
      return false;
    }
    // Written before the depth is tested, so callers may use push only when the result is true.
    push = r.normal * -r.distance;
    return -r.distance > 0;
  }
  const btBvhTriangleMeshShape* mesh = AsMesh(shape);
  if (!mesh) return false;
  const btTransform local = pose.inverse() * queryPose;
  btVector3 min, max;
  LocalAabb(query, local, min, max);
  PenetrationTriangles triangles(query, local);
  mesh->processAllTriangles(&triangles, min, max);
  if (!triangles.found_) return false;
  push = pose.getBasis() * triangles.push_;
  return true;
}

// A point inside a box, sphere or capsule comes back unchanged, as does any point when the shape
// is of a kind not handled below.
Vec3 ClosestPointOn(const btCollisionShape& shape, const btTransform& pose, const Vec3& point) {
  const btVector3 p = pose.invXform(ToBt(point));
  btVector3 q = p;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      // With half extents 1, the point (3, 0.5, 0) becomes (1, 0.5, 0).
      q.setValue(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()),
                 std::clamp(p.z(), -h.z(), h.z()));
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape&>(shape).getRadius();
      // The test also keeps the centre, which has no direction, from being normalized.
      if (p.length2() > r * r) q = p.normalized() * r;
      break;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 a(0, 0, 0), b(0, 0, 0);
      a[capsule.getUpAxis()] = -capsule.getHalfHeight();
      b[capsule.getUpAxis()] = capsule.getHalfHeight();
      const btVector3 s = ClosestOnSegment(p, a, b);
      const float r = capsule.getRadius();
      if ((p - s).length2() > r * r) q = s + (p - s).normalized() * r;
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      const btBvhTriangleMeshShape* mesh = AsMesh(shape);
      ClosestTriangles triangles(p);
      // The mesh's whole bounds are passed, so every triangle is visited and the cost grows with
      // the mesh.
      mesh->processAllTriangles(&triangles, mesh->getLocalAabbMin(), mesh->getLocalAabbMax());
      if (std::isfinite(triangles.best_)) q = triangles.closest_;
      break;
    }
    default:
      break;
  }
  return FromBt(pose * q);
}

}  // namespace eng::physics_detail
