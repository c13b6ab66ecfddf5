#pragma once
// The over-the-shoulder rig of a following virtual camera. From the target's point the rig goes
// to the shoulder (offset in the target's heading: x to the camera's side, y up, z forward), up
// the vertical arm (which tilts with the target's pitch), then back along the target's view
// direction by the camera distance, looking where the target looks.
//
// Damping makes the camera trail its target: per axis of the target's heading (x sideways, y up,
// z forward), the time in seconds in which the camera makes up 99 % of a step of the target; 0
// follows rigidly. The trailing is the same at any frame rate.
//
// With layers to collide against, the camera never stands inside them: a sphere of cameraRadius
// is swept from the target toward where the rig wants the camera, and the camera stands where it
// first touches. It is pulled in at once, and eases back out (closing 99 % of the way in
// collisionEaseOut seconds) once the way is clear again.
#include <string>

#include "engine/camera/checked_fields.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"

namespace eng {

struct ThirdPersonFollow {
  Vec3 damping{0.1f, 0.5f, 0.3f};
  Vec3 shoulderOffset{0.5f, -0.4f, 0};
  float verticalArmLength = 0.4f;
  float cameraSide = 1;  // 1: over the right shoulder, 0: the left, 0.5: straight behind
  float cameraDistance = 2;
  LayerMask collideAgainst;  // none: the camera goes through everything
  float cameraRadius = 0.2f;
  float collisionEaseOut = 0.5f;

  template <class V>
  void Fields(V& v) {
    v("damping", damping);
    v("shoulderOffset", shoulderOffset);
    v("verticalArmLength", verticalArmLength);
    v("cameraSide", cameraSide);
    v("cameraDistance", cameraDistance);
    v("collideAgainst", collideAgainst);
    v("cameraRadius", cameraRadius);
    v("collisionEaseOut", collisionEaseOut);
  }

  std::string Problem() const;

  // The point the rig hangs from after one step of damping toward target.
  Vec3 Trail(const Vec3& trailed, const Vec3& target, const Quat& targetRotation, float dt) const;
  // The camera's pose for a rig hanging from point with the target's rotation.
  void Pose(const Vec3& point, const Quat& targetRotation, Vec3& position, Quat& rotation) const;
  // How far short of where the rig wants it the camera stands this frame, given last frame's
  // shortfall and how far short the obstacle puts it now: in at once, out eased. Without an
  // obstacle, ever, it is 0: the rig's own changes of distance are never eased.
  float Shortfall(float heldShortfall, float blockedShortfall, float dt) const;
};

template <>
struct FieldCodec<ThirdPersonFollow> : CheckedStructCodec<ThirdPersonFollow> {};

}  // namespace eng
