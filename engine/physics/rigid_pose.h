#pragma once
// A position and a rotation without scale: where a body or a collider sits.
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

struct RigidPose {
  Vec3 position;
  Quat rotation;

  Vec3 TransformPoint(const Vec3& local) const { return position + rotation * local; }
  Vec3 InverseTransformPoint(const Vec3& world) const {
    return Quat::Inverse(rotation) * (world - position);
  }
  // This pose followed by a pose given relative to it.
  RigidPose operator*(const RigidPose& local) const {
    return {TransformPoint(local.position), rotation * local.rotation};
  }
  RigidPose Inverse() const {
    const Quat inv = Quat::Inverse(rotation);
    return {inv * -position, inv};
  }
};

}  // namespace eng
