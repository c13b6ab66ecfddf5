#pragma once
// Where the main camera looks this frame, for what needs its view volume without knowing cameras
// (the visibility callbacks). The camera system writes it after the cameras have moved; valid is
// false while no main camera is on.
#include "engine/math/mat4.h"

namespace eng {

class World;

struct MainView {
  explicit MainView(World&) {}

  bool valid = false;
  Mat4 viewProjection;  // projection x view, OpenGL clip space
};

}  // namespace eng
