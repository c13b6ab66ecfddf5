#pragma once
// What a virtual camera hands the main camera each frame: where it is, which way it looks and
// how wide.
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

struct CameraState {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;

  // From a toward b by t (0..1): position and field of view straight, rotation the shortest way.
  static CameraState Blend(const CameraState& a, const CameraState& b, float t) {
    return {Vec3::Lerp(a.position, b.position, t), Quat::Slerp(a.rotation, b.rotation, t),
            a.fieldOfView + (b.fieldOfView - a.fieldOfView) * (t < 0 ? 0 : (t > 1 ? 1 : t))};
  }
};

}  // namespace eng
