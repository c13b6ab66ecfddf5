/*
 * Converts points between world, viewport and pixel space, and enters enabled cameras in the
 * world's CameraSystem. Going out, a point passes through the view matrix, the projection and the
 * divide by w, then is scaled by the picture size. Coming back, ViewPointAt rebuilds the
 * view-space point from the lens and the transform carries it into the world. Both directions use
 * lens_.Usable() and the same aspect, so a change to one needs a matching change to the other.
 */
#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/camera/camera_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"
#include "engine/math/vec4.h"

namespace eng {

SF_REGISTER(eng::Camera, "Eng.Camera", SF_BASES(eng::Component));

namespace {

// Keeps a point on the camera plane from dividing by zero; it lands far off the picture.
constexpr float kMinW = 1e-20f;

}  // namespace

Camera* Camera::main(const World& world) {
  const CameraSystem* system = world.FindService<CameraSystem>();
  if (!system) return nullptr;
  // With several tagged cameras, the order of the system's list decides which one is returned.
  for (Camera* camera : system->cameras()) {
    if (camera->CompareTag(kMainCameraTag)) return camera;
  }
  return nullptr;
}

void Camera::OnEnable() { world().Service<CameraSystem>().Add(*this); }

void Camera::OnDisable() {
  // Only looks the system up, so disabling a camera in a world that has none does nothing.
  if (CameraSystem* system = world().FindService<CameraSystem>()) system->Remove(*this);
}

void Camera::SetFieldOfView(float degrees) {
  // A NaN or infinite angle keeps the current one; finite angles are clamped, so 200 becomes 179.
  lens_.fieldOfView = std::isfinite(degrees) ? Mathf::Clamp(degrees, CameraLens::kMinFieldOfView,
                                                            CameraLens::kMaxFieldOfView)
                                             : lens_.fieldOfView;
}

void Camera::SetNearClipPlane(float distance) {
  if (std::isfinite(distance)) lens_.nearClipPlane = std::max(distance, CameraLens::kMinNearClip);
}

void Camera::SetFarClipPlane(float distance) {
  // Only finiteness is checked here; the projection reads the planes through Usable().
  if (std::isfinite(distance)) lens_.farClipPlane = distance;
}

void Camera::SetOrthographicSize(float halfHeight) {
  if (std::isfinite(halfHeight)) {
    lens_.orthographicSize = std::max(halfHeight, CameraLens::kMinOrthographicSize);
  }
}

void Camera::SetTargetTexture(int width, int height) {
  const TargetTexture wanted{width, height};
  const std::string problem = wanted.Problem();
  if (!problem.empty()) {
    Log::Error("Camera on \"" + gameObject().name() + "\": target texture " +
               std::to_string(width) + "x" + std::to_string(height) + " refused: " + problem);
    // A refused size leaves the previous target in place.
    return;
  }
  targetTexture_ = wanted;
}

float Camera::pixelWidth() const {
  if (targetTexture_.active()) return static_cast<float>(targetTexture_.width);
  const CameraSystem* system = world().FindService<CameraSystem>();
  return system ? system->screenSize().x : CameraSystem::kDefaultScreenSize.x;
}

float Camera::pixelHeight() const {
  if (targetTexture_.active()) return static_cast<float>(targetTexture_.height);
  const CameraSystem* system = world().FindService<CameraSystem>();
  return system ? system->screenSize().y : CameraSystem::kDefaultScreenSize.y;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // The right-hand matrix acts first: the point is moved relative to the camera, then turned by
  // the inverse rotation. For an unrotated camera at (0, 0, -10), the world origin lands at z =
  // 10.
  return Mat4::Rotate(Quat::Inverse(t.rotation())) * Mat4::Translate(-t.position());
}

Mat4 Camera::projectionMatrix() const {
  const CameraLens lens = lens_.Usable();
  if (lens.orthographic) {
    const float h = lens.orthographicSize;
    // The size is half the picture's height, so a size of 5 at aspect 2 spans -10..10 across and
    // -5..5 up.
    const float w = h * aspect();
    return Mat4::Ortho(-w, w, -h, h, lens.nearClipPlane, lens.farClipPlane);
  }
  return Mat4::Perspective(lens.fieldOfView, aspect(), lens.nearClipPlane, lens.farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& worldPoint) const {
  const Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(worldPoint);
  const Vec4 clip = projectionMatrix() * Vec4::Point(view);
  float w = clip.w;
  // Keeps the sign of w, so the point stays on the side it was heading for.
  if (std::fabs(w) < kMinW) w = std::copysign(kMinW, w);
  // Maps -1..1 to 0..1, so a clip.x of 0 gives 0.5, the centre. The z comes from view space, not
  // the depth buffer range, so that ViewportToWorldPoint can take it back as a distance.
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
  const Vec3 v = WorldToViewportPoint(worldPoint);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vec3 Camera::ViewPointAt(const CameraLens& lens, float vx, float vy, float distance) const {
  // Undoes the 0..1 mapping. With a 90 degree field of view, aspect 2 and distance 10, the half
  // height is 10 * tan(45°) = 10, so viewport (1, 0.5) gives (20, 0, 10). An orthographic lens has
  // the same half height at any distance.
  const float nx = 2 * vx - 1;
  const float ny = 2 * vy - 1;
  const float halfHeight = lens.orthographic
                               ? lens.orthographicSize
                               : distance * std::tan(lens.fieldOfView * Mathf::Deg2Rad * 0.5f);
  return {nx * halfHeight * aspect(), ny * halfHeight, distance};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewportPoint) const {
  const Transform& t = transform();
  const Vec3 view = ViewPointAt(lens_.Usable(), viewportPoint.x, viewportPoint.y, viewportPoint.z);
  return t.position() + t.rotation() * view;
}

Ray Camera::ViewportPointToRay(const Vec2& viewportPoint) const {
  const CameraLens lens = lens_.Usable();
  const Transform& t = transform();
  const Quat rotation = t.rotation();
  const Vec3 onNear = ViewPointAt(lens, viewportPoint.x, viewportPoint.y, lens.nearClipPlane);
  const Vec3 origin = t.position() + rotation * onNear;
  // The eye is the origin of view space, so in perspective the near-plane point is also the
  // direction from the eye through it. Orthographic rays are parallel and differ only in origin.
  const Vec3 direction = lens.orthographic ? Vec3::forward : onNear;
  return Ray(origin, rotation * direction);
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
  // Divides by the same pixel sizes that WorldToScreenPoint multiplies by, so a camera with its
  // own texture expects pixels of that texture, not of the screen.
  return ViewportPointToRay({screenPoint.x / pixelWidth(), screenPoint.y / pixelHeight()});
}

}  // namespace eng
