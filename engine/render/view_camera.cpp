/*
 * Builds the view and projection matrices for a frame, replacing unusable camera values with
 * working ones on the way.
 */
#include "engine/render/view_camera.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kDefaultNear = 0.3f;
constexpr float kDefaultDepth = 1000;

float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace

Mat4 ViewCamera::ViewMatrix() const {
  // The position is undone first, then the rotation; the right-hand matrix applies first.
  return Mat4::Rotate(Quat::Inverse(rotation.Normalized())) * Mat4::Translate(-position);
}

Mat4 ViewCamera::ProjectionMatrix(float aspect) const {
  // NaN fails every < and <= test, so Finite must come before the range checks.
  aspect = Finite(aspect, 1);
  if (aspect < 1e-4f) aspect = 1;
  float zNear = Finite(nearClip, kDefaultNear);
  if (zNear <= 0) zNear = kDefaultNear;
  float zFar = Finite(farClip, zNear + kDefaultDepth);
  if (zFar <= zNear) zFar = zNear + kDefaultDepth;
  if (orthographic) {
    const float h = std::max(Finite(orthographicSize, 5), 1e-3f);
    return Mat4::Ortho(-h * aspect, h * aspect, -h, h, zNear, zFar);
  }
  const float fov = std::clamp(Finite(fieldOfView, 60), 1.0f, 179.0f);
  return Mat4::Perspective(fov, aspect, zNear, zFar);
}

}  // namespace eng
