/*
 * Two ways of handling bad lens and texture settings. Problem reports the first fault found and
 * changes nothing, while Usable refuses nothing and returns a corrected copy.
 */
#include "engine/camera/camera_lens.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"

namespace eng {

std::string CameraLens::Problem() const {
  using namespace camera_checks;
  for (const std::string& p :
       {Between(fieldOfView, kMinFieldOfView, kMaxFieldOfView, "fieldOfView"),
        AtLeast(nearClipPlane, kMinNearClip, "nearClipPlane"),
        AtLeast(orthographicSize, kMinOrthographicSize, "orthographicSize")}) {
    if (!p.empty()) return p;
  }
  // Runs after the near plane has passed its own check. The finite test is needed because infinity
  // would pass the comparison.
  if (!(std::isfinite(farClipPlane) && farClipPlane > nearClipPlane)) {
    return "farClipPlane must be beyond nearClipPlane";
  }
  return {};
}

CameraLens CameraLens::Usable() const {
  CameraLens out = *this;
  const auto finiteOr = [](float v, float fallback) { return std::isfinite(v) ? v : fallback; };
  // Non-finite values are replaced before clamping, since NaN has no order to clamp by: NaN
  // becomes 60, while 200 becomes 179.
  out.fieldOfView = Mathf::Clamp(finiteOr(fieldOfView, 60), kMinFieldOfView, kMaxFieldOfView);
  // Must be settled before the far plane, which is measured from it: near 10 with far 5 gives far
  // 10.011.
  out.nearClipPlane = std::max(finiteOr(nearClipPlane, 0.3f), kMinNearClip);
  // A far plane at or before the near one would flatten the depth range to nothing.
  out.farClipPlane = std::max(finiteOr(farClipPlane, 1000), out.nearClipPlane * 1.001f + 1e-3f);
  out.orthographicSize = std::max(finiteOr(orthographicSize, 5), kMinOrthographicSize);
  return out;
}

std::string TargetTexture::Problem() const {
  if (width == 0 && height == 0) return {};
  if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
    return "width and height must both be 0 (the screen) or both 1 to " + std::to_string(kMaxSize);
  }
  return {};
}

}  // namespace eng
