#pragma once
// Exact tests of one query against one collider shape where it stands: rays (analytic, so long
// rays keep their precision), sweeps and overlaps of convex shapes (GJK distance with
// conservative advancement), penetration for characters, closest points. None allocates.
//
// The shared rules: a ray or sweep that starts inside (or touching) a convex shape does not hit
// it; on a triangle mesh only front faces are hit and a triangle touched at the start is skipped.
#include <btBulletCollisionCommon.h>

#include "engine/math/vec3.h"

namespace eng::physics_detail {

struct ShapeHit {
  float distance = 0;
  btVector3 point;
  btVector3 normal;  // from the shape toward the query
};

// direction is a unit vector.
bool RayShape(const btCollisionShape& shape, const btTransform& pose, const btVector3& origin,
              const btVector3& direction, float maxDistance, ShapeHit& hit);

// cast moves by translation only, from start along the unit direction.
bool SweepShape(const btConvexShape& cast, const btTransform& start, const btVector3& direction,
                float maxDistance, const btCollisionShape& shape, const btTransform& pose,
                ShapeHit& hit);

bool OverlapShapes(const btConvexShape& query, const btTransform& queryPose,
                   const btCollisionShape& shape, const btTransform& pose);

// The translation that takes query out of shape (along the shallowest way out); false when they
// do not overlap. On a mesh, the deepest triangle decides.
bool PenetrationOf(const btConvexShape& query, const btTransform& queryPose,
                   const btCollisionShape& shape, const btTransform& pose, btVector3& push);

Vec3 ClosestPointOn(const btCollisionShape& shape, const btTransform& pose, const Vec3& point);

}  // namespace eng::physics_detail
