/*
 * Flies a camera from touch, wheel and axis input. LookAt turns a direction into yaw and pitch in
 * degrees, Update changes those angles before it moves along them, and View builds the rotation
 * from the same two angles.
 */
#include "app/free_camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quat.h"

namespace app {

namespace {

constexpr float kRadToDeg = 57.2957795f;

}  // namespace

void FreeCamera::LookAt(const eng::Vec3& eye, const eng::Vec3& target) {
  position_ = eye;
  const eng::Vec3 d = target - eye;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  // Eye and target coincide, so there is no direction to take; the old angles stay, though the
  // position is already set.
  if (flat < 1e-5f && std::fabs(d.y) < 1e-5f) return;
  yaw_ = std::atan2(d.x, d.z) * kRadToDeg;
  // Negated because a positive pitch looks down: a target 10 below and 10 ahead gives atan2(-10,
  // 10) = -45 degrees, so pitch 45.
  pitch_ = std::clamp(-std::atan2(d.y, flat) * kRadToDeg, -kMaxPitch, kMaxPitch);
}

void FreeCamera::Update(const eng::InputState& input, float dt) {
  // Written as a negation so that NaN is refused along with zero and negative steps.
  if (!(dt > 0) || !std::isfinite(dt)) return;
  for (const eng::Touch& t : input.Touches()) {
    if (t.fingerId != 0 || t.phase != eng::TouchPhase::Moved) continue;
    // Dragging up (screen y grows upward) tips the view up, which is a smaller pitch.
    yaw_ = std::fmod(yaw_ + t.deltaPosition.x * kDegreesPerPixel, 360.0f);
    pitch_ = std::clamp(pitch_ - t.deltaPosition.y * kDegreesPerPixel, -kMaxPitch, kMaxPitch);
  }
  const float wheel = input.MouseScrollDelta();
  if (wheel != 0 && std::isfinite(wheel)) {
    // Each wheel step scales the speed by 1.2, so one step up takes 25 to 30 and one step down
    // undoes it.
    speed_ = std::clamp(speed_ * std::pow(1.2f, wheel), kMinSpeed, kMaxSpeed);
  }
  if (const auto move = input.VirtualAxis("move")) {
    const eng::Quat turn = eng::Quat::Euler(pitch_, yaw_, 0);
    position_ +=
        (turn * eng::Vec3::forward * move->y + turn * eng::Vec3::right * move->x) * (speed_ * dt);
  }
}

eng::ViewCamera FreeCamera::View() const {
  eng::ViewCamera view;
  view.position = position_;
  view.rotation = eng::Quat::Euler(pitch_, yaw_, 0);
  view.farClip = 2000;
  return view;
}

}  // namespace app
