#pragma once
// Conversions between the engine's maths and Bullet's. Both use the same component order and
// the same quaternion product, so nothing is flipped on the way.
#include <btBulletDynamicsCommon.h>

#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/rigid_pose.h"

namespace eng::physics_detail {

inline btVector3 ToBt(const Vec3& v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform ToBt(const RigidPose& p) {
  return btTransform(ToBt(Quat::Normalize(p.rotation)), ToBt(p.position));
}
inline RigidPose FromBt(const btTransform& t) {
  return {FromBt(t.getOrigin()), FromBt(t.getRotation())};
}

}  // namespace eng::physics_detail
