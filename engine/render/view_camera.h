#pragma once
// A camera as the renderer needs it for one frame: where it is, where it looks and how it
// projects. The window builds one from the scene's main camera, or from its own free camera when
// the scene has none.
#include "engine/math/color.h"
#include "engine/math/mat4.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {

struct ViewCamera {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in metres
  Color background{0.66f, 0.74f, 0.82f, 1};

  // World to view: the inverse of the camera's pose.
  Mat4 ViewMatrix() const;
  // View to OpenGL clip space. A bad camera still shows a picture rather than stopping the
  // frame: a near plane that is not positive takes 0.3 m, a far plane not beyond it lies 1000 m
  // past it, the field of view is kept within [1, 179] and a zero aspect counts as 1.
  Mat4 ProjectionMatrix(float aspect) const;
};

}  // namespace eng
