#pragma once
// The scene-wide look of a frame: fog, ambient light and the sun. The world keeps one set (in its
// RenderScene); a RenderSettings object in a scene writes its values there when it is enabled, and
// game code may change them at any time, as the fog distances follow the view-distance setting.
#include "engine/math/color.h"
#include "engine/math/vec3.h"

namespace eng {

struct Environment {
  bool fog = true;
  Color fogColor{0.66f, 0.74f, 0.82f, 1};
  // Linear fog: none nearer than the start, full fog from the end on. An end at or before the
  // start makes a hard edge at the start.
  float fogStartDistance = 100;
  float fogEndDistance = 250;
  Color ambientLight{0.42f, 0.45f, 0.52f, 1};
  Color sunColor{0.85f, 0.82f, 0.75f, 1};
  Vec3 sunDirection{-0.35f, -1, 0.45f};  // the way the light travels

  template <class V>
  void Fields(V& v) {
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
    v("ambientLight", ambientLight);
    v("sunColor", sunColor);
    v("sunDirection", sunDirection);
  }
};

}  // namespace eng
