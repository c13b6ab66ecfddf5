/*
 * Works out where a virtual camera stands and what it shows, once per UpdateState. The rig chosen
 * by body starts from the camera's own transform and overwrites position and rotation as far as it
 * has a target; the result goes to the transform and to state_, and shake is then added to state_
 * alone. The trailing point and the shortfall carry over between moves, and snap_ makes one move
 * ignore their old values.
 */
#include "engine/camera/virtual_camera.h"

#include <algorithm>

#include "engine/camera/camera_lens.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/dolly_path.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace eng {

SF_REGISTER(eng::VirtualCamera, "Eng.VirtualCamera", SF_BASES(eng::Component));
SF_REGISTER_ENUM(eng::CameraBody, "Eng.CameraBody", Fixed, ThirdPersonFollow, Dolly);

std::string VirtualLens::Problem() const {
  return camera_checks::Between(fieldOfView, CameraLens::kMinFieldOfView,
                                CameraLens::kMaxFieldOfView, "fieldOfView");
}

void VirtualCamera::OnEnable() {
  activation_ = world().Service<CameraSystem>().Add(*this);
  // A camera switched back on must not trail from where its target was when it was switched off.
  snap_ = true;
}

void VirtualCamera::OnDisable() {
  activation_ = 0;
  if (CameraSystem* system = world().FindService<CameraSystem>()) system->Remove(*this);
}

void VirtualCamera::UpdateState(float dt) {
  Transform& own = transform();
  Vec3 position = own.position();
  Quat rotation = own.rotation();
  switch (body) {
    case CameraBody::Fixed:
      Aim(position, rotation);
      break;
    case CameraBody::ThirdPersonFollow:
      PlaceThirdPerson(dt, position, rotation);
      break;
    case CameraBody::Dolly:
      PlaceOnDolly(position, rotation);
      break;
  }
  // A fixed camera that aims at nothing has nothing to write (and its children stay clean).
  if (body != CameraBody::Fixed || lookAt.Get()) own.SetPositionAndRotation(position, rotation);
  // Rebuilt from the unshaken pose on every move, so AddNoise has to come after this line or its
  // offset would be overwritten.
  state_ = {position, rotation, lens.fieldOfView};
  snap_ = false;
  AddNoise(dt);
}

void VirtualCamera::PlaceThirdPerson(float dt, Vec3& position, Quat& rotation) {
  const Transform* target = follow.Get();
  if (!target) {
    // One warning per loss: the flag is cleared only once a target is found, so a missing one does
    // not fill the log every frame. The early return leaves the pose as the transform had it.
    if (!warnedNoTarget_) {
      Log::Warning("VirtualCamera on \"" + gameObject().name() + "\" has nothing to follow");
      warnedNoTarget_ = true;
    }
    return;
  }
  warnedNoTarget_ = false;
  const Vec3 point = target->position();
  const Quat turn = target->rotation();
  trailed_ = snap_ ? point : thirdPerson.Trail(trailed_, point, turn, dt);
  thirdPerson.Pose(trailed_, turn, position, rotation);
  if (thirdPerson.collideAgainst.value != 0) position = KeepClear(point, position, dt);
}

Vec3 VirtualCamera::KeepClear(const Vec3& target, const Vec3& wanted, float dt) {
  const Vec3 reach = wanted - target;
  const float full = reach.Magnitude();
  // Too short a reach has no usable direction to divide out; the negated test also catches NaN.
  if (!(full > 1e-4f)) return wanted;
  const Vec3 direction = reach / full;
  float clear = full;
  RaycastHit hit;
  if (Physics::SphereCast(world(), target, thirdPerson.cameraRadius, direction, hit, full,
                          thirdPerson.collideAgainst, QueryTriggerInteraction::Ignore)) {
    clear = hit.distance;
  }
  // With full 4 and a hit at 2.5, blocked is 1.5, and on a snap the camera stands 2.5 from the
  // target. Without a hit clear equals full and blocked is 0.
  const float blocked = full - std::min(clear, full);
  shortfall_ = snap_ ? blocked : thirdPerson.Shortfall(shortfall_, blocked, dt);
  // Never behind the target, whatever the wanted distance did meanwhile.
  shortfall_ = std::min(shortfall_, full);
  return target + direction * (full - shortfall_);
}

void VirtualCamera::PlaceOnDolly(Vec3& position, Quat& rotation) {
  const DollyPath* path = dolly.path.Get();
  if (!path) {
    if (!warnedNoTarget_) {
      Log::Warning("VirtualCamera on \"" + gameObject().name() + "\" has no dolly track");
      warnedNoTarget_ = true;
    }
    return;
  }
  warnedNoTarget_ = false;
  position = path->EvaluatePosition(dolly.pathPosition);
  // Aim measures from the position it is given, so the track position must be set first.
  Aim(position, rotation);
}

void VirtualCamera::Aim(const Vec3& position, Quat& rotation) const {
  const Transform* target = lookAt.Get();
  if (!target) return;
  const Vec3 direction = target->position() - position;
  // A target within about 1e-6 units of the camera gives no direction to look along, so the
  // rotation is kept.
  if (direction.SqrMagnitude() > 1e-12f) rotation = Quat::LookRotation(direction);
}

void VirtualCamera::AddNoise(float dt) {
  if (!(noise.amplitudeGain > 0)) return;
  noiseTime_ += dt * noise.frequencyGain;
  Vec3 shift, turn;
  noise.Sample(noiseTime_, shift, turn);
  // The shift runs along the camera's own axes before the shake turns them; swapping these two
  // lines would shift along the shaken axes.
  state_.position += state_.rotation * shift;
  state_.rotation = state_.rotation * Quat::Euler(turn);
}

}  // namespace eng
