/*
 * The arithmetic of the follow rig, kept free of state: the caller holds the trailed point and the
 * shortfall and passes them back in each frame. Trail and Shortfall both step by Closed, which
 * makes their damping independent of frame rate, and Pose builds the camera's placement from the
 * point it is given.
 */
#include "engine/camera/third_person_follow.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace eng {
namespace {

// ln(100): a damping time closes all but 1 % of the gap.
constexpr float kLn100 = 4.60517019f;

// Keeps only the turn about the up axis, so the target's pitch and roll don't tilt the offsets
// measured in it.
Quat Heading(const Quat& rotation) { return Quat::AngleAxis(rotation.EulerAngles().y, Vec3::up); }

// The share of the remaining gap closed in dt.
float Closed(float dampingTime, float dt) {
  // Tested before dt, so undamped motion closes the whole gap even in a frame of no length.
  if (!(dampingTime > 0)) return 1;
  if (!(dt > 0)) return 0;
  // With damping 0.5 and dt 0.25 this is 0.9; two such steps leave 0.01 of the gap, the same as
  // one step of 0.5.
  return 1 - std::exp(-kLn100 * dt / dampingTime);
}

}  // namespace

std::string ThirdPersonFollow::Problem() const {
  using namespace camera_checks;
  for (const std::string& p :
       {AtLeastVector(damping, 0, "damping"), FiniteVector(shoulderOffset, "shoulderOffset"),
        Finite(verticalArmLength, "verticalArmLength"), Between(cameraSide, 0, 1, "cameraSide"),
        AtLeast(cameraDistance, 0, "cameraDistance"), AtLeast(cameraRadius, 0, "cameraRadius"),
        AtLeast(collisionEaseOut, 0, "collisionEaseOut")}) {
    if (!p.empty()) return p;
  }
  return {};
}

Vec3 ThirdPersonFollow::Trail(const Vec3& trailed, const Vec3& target, const Quat& targetRotation,
                              float dt) const {
  const Quat heading = Heading(targetRotation);
  // Turned into the heading's frame so that each axis can have its own damping time, then turned
  // back when added.
  Vec3 gap = Quat::Inverse(heading) * (target - trailed);
  for (int axis = 0; axis < 3; ++axis) gap[axis] *= Closed(damping[axis], dt);
  return trailed + heading * gap;
}

void ThirdPersonFollow::Pose(const Vec3& point, const Quat& targetRotation, Vec3& position,
                             Quat& rotation) const {
  // Maps 0..1 to -1..1, so 0.5 cancels the sideways offset.
  const float side = (Mathf::Clamp01(cameraSide) - 0.5f) * 2;
  const Vec3 shoulder = point + Heading(targetRotation) * Vec3{shoulderOffset.x * side,
                                                               shoulderOffset.y, shoulderOffset.z};
  const Vec3 hand = shoulder + targetRotation * Vec3{0, verticalArmLength, 0};
  position = hand + targetRotation * Vec3{0, 0, -cameraDistance};
  rotation = targetRotation;
}

float ThirdPersonFollow::Shortfall(float heldShortfall, float blockedShortfall, float dt) const {
  if (blockedShortfall >= heldShortfall) return blockedShortfall;
  return heldShortfall + (blockedShortfall - heldShortfall) * Closed(collisionEaseOut, dt);
}

}  // namespace eng
