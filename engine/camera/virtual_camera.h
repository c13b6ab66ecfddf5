#pragma once
// A camera position the main camera can take: a rig that places it (its own transform, an
// over-the-shoulder follow of a target, or a ride along a dolly track), a lens and an optional
// shake. It draws nothing itself; the brain on the main camera shows the live one. Each frame,
// after LateUpdate, every enabled virtual camera moves its own transform to where its rig puts
// it (the shake is left out of the transform, so it never builds up).
//
// The brain shows the enabled virtual camera of highest priority; among equals, the one enabled
// most recently, so switching a camera's object on makes it the one shown.
#include <cstdint>
#include <string>

#include "engine/camera/camera_noise.h"
#include "engine/camera/camera_state.h"
#include "engine/camera/checked_fields.h"
#include "engine/camera/third_person_follow.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"

namespace eng {

class DollyPath;

enum class CameraBody : std::uint8_t {
  Fixed,              // where its own transform is
  ThirdPersonFollow,  // over the shoulder of `follow`
  Dolly,              // on `dolly.path` at `dolly.pathPosition`
};

struct VirtualLens {
  float fieldOfView = 60;  // vertical, in degrees

  template <class V>
  void Fields(V& v) {
    v("fieldOfView", fieldOfView);
  }
  std::string Problem() const;
};

template <>
struct FieldCodec<VirtualLens> : CheckedStructCodec<VirtualLens> {};

struct DollyTrack {
  Ref<DollyPath> path;
  float pathPosition = 0;  // in waypoints along the track; set from code

  template <class V>
  void Fields(V& v) {
    v("path", path);
    v("pathPosition", pathPosition);
  }
};

class VirtualCamera final : public Component {
  SF_TYPE(VirtualCamera)

  int priority = 10;
  CameraBody body = CameraBody::Fixed;
  Ref<Transform> follow;  // the third-person target
  // Fixed and dolly cameras turn to face it; without one they keep their transform's rotation.
  Ref<Transform> lookAt;
  VirtualLens lens;
  ThirdPersonFollow thirdPerson;
  DollyTrack dolly;
  CameraNoise noise;

  template <class V>
  void Fields(V& v) {
    v("priority", priority);
    v("body", body);
    v("follow", follow);
    v("lookAt", lookAt);
    v("lens", lens);
    v("thirdPerson", thirdPerson);
    v("dolly", dolly);
    v("noise", noise);
  }

  void OnEnable() override;
  void OnDisable() override;

  // This frame's pose, shake included (last frame's before the cameras have moved this frame).
  const CameraState& state() const { return state_; }
  // The next move puts the camera straight where its rig wants it, without trailing: after its
  // target was teleported, or to cut the damping short.
  void SnapToTarget() { snap_ = true; }
  // Later enables count higher; 0 while disabled.
  std::uint64_t activation() const { return activation_; }

 private:
  friend class CameraSystem;

  // Moves the rig by dt seconds of the brain's clock.
  void UpdateState(float dt);
  void PlaceThirdPerson(float dt, Vec3& position, Quat& rotation);
  // The rig's camera position pulled toward the target until it stands clear of the layers the
  // follow collides against.
  Vec3 KeepClear(const Vec3& target, const Vec3& wanted, float dt);
  void PlaceOnDolly(Vec3& position, Quat& rotation);
  void Aim(const Vec3& position, Quat& rotation) const;
  void AddNoise(float dt);

  CameraState state_;
  Vec3 trailed_;         // the point the follow rig hangs from, trailing the target
  float shortfall_ = 0;  // how far short of its rig's distance the colliding follow stood
  double noiseTime_ = 0;
  std::uint64_t activation_ = 0;
  bool snap_ = true;  // a newly enabled camera starts on its target
  bool warnedNoTarget_ = false;
};

}  // namespace eng
