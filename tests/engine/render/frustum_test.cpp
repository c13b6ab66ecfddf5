/*
 * Checks which boxes a frustum built from a camera's projection and view matrices keeps or drops,
 * including after the camera turns and when its settings are unusable. The matrix order is
 * projection times view, so the planes come out in world space and world bounds can be tested
 * directly.
 */
#include "engine/math/frustum.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/render/view_camera.h"

namespace eng {
namespace {

// A camera at the origin looking along +z: 60 degrees tall, 16:9, 0.3 to 100 m.
Frustum ForwardView(const Quat& rotation = Quat::identity) {
  ViewCamera camera;
  camera.rotation = rotation;
  camera.farClip = 100;
  return Frustum::FromViewProjection(camera.ProjectionMatrix(16.0f / 9.0f) * camera.ViewMatrix());
}

struct CullCase {
  const char* what;
  Vec3 center;
  Vec3 size;
  bool visible;
};

TEST(Frustum, KeepsWhatMeetsTheViewAndDropsWhatLiesOutside) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Sizes are full widths: the box at x 12 starts at 11.5, outside the 10.26 m edge, while the one
  // at 10.8 starts at 9.8 and reaches in. The 500 m box and the 400 m building have no corner
  // inside the view, so testing corners alone would lose them. A NaN centre must count as not
  // visible.
  const CullCase cases[] = {
      {"straight ahead", {0, 0, 10}, {1, 1, 1}, true},
      {"behind", {0, 0, -10}, {1, 1, 1}, false},
      {"past the far plane", {0, 0, 150}, {1, 1, 1}, false},
      {"straddling the far plane", {0, 0, 100}, {1, 1, 4}, true},
      {"closer than the near plane", {0, 0, 0.1f}, {0.05f, 0.05f, 0.05f}, false},
      // At 10 m the half-width is 10 * tan(30) * 16/9 = 10.26 m.
      {"just off the right edge", {12, 0, 10}, {1, 1, 1}, false},
      {"poking in from the right", {10.8f, 0, 10}, {2, 2, 2}, true},
      {"above the top edge", {0, 8, 10}, {1, 1, 1}, false},
      {"around the camera", {0, 0, 0}, {500, 500, 500}, true},
      {"a long building across the view", {0, 0, 50}, {400, 10, 2}, true},
      {"broken bounds", {nan, 0, 10}, {1, 1, 1}, false},
  };
  const Frustum view = ForwardView();
  for (const CullCase& c : cases) {
    EXPECT_EQ(view.Intersects(Bounds(c.center, c.size)), c.visible) << c.what;
  }
}

TEST(Frustum, TurnsWithTheCamera) {
  const Frustum right = ForwardView(Quat::Euler(0, 90, 0));  // now looking along +x
  EXPECT_TRUE(right.Intersects(Bounds({10, 0, 0}, Vec3::one)));
  EXPECT_FALSE(right.Intersects(Bounds({0, 0, 10}, Vec3::one)));
  EXPECT_FALSE(right.Intersects(Bounds({-10, 0, 0}, Vec3::one)));
}

// A zero angle or aspect would lead to a division by zero, and here the far distance also lies
// below the near one.
TEST(ViewCamera, UnusableValuesStillGiveAFiniteProjection) {
  ViewCamera camera;
  camera.fieldOfView = 0;
  camera.nearClip = -1;
  camera.farClip = -5;
  const Mat4 p = camera.ProjectionMatrix(0);
  for (float v : p.m) EXPECT_TRUE(std::isfinite(v));
  // And it still sees what is straight ahead.
  const Frustum f = Frustum::FromViewProjection(p * camera.ViewMatrix());
  // This box spans 0.45 to 0.55 m, so the substituted clip range has to include that depth.
  EXPECT_TRUE(f.Intersects(Bounds({0, 0, 0.5f}, Vec3::one * 0.1f)));
}

}  // namespace
}  // namespace eng
