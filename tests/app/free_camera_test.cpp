/*
 * Checks the free camera's angles and position after LookAt, and after Update has read the
 * joystick axis and a dragging touch from an InputState.
 */
#include "app/free_camera.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FreeCamera, LooksWhereItWasPointed) {
  FreeCamera camera;
  // The target is 10 along x and 10 below, hence yaw 90 and pitch 45; positive pitch looks down.
  camera.LookAt({0, 10, 0}, {10, 0, 0});
  EXPECT_NEAR(camera.yaw(), 90, 1e-4f);
  EXPECT_NEAR(camera.pitch(), 45, 1e-4f);  // down
  const eng::Vec3 forward = camera.View().rotation * eng::Vec3::forward;
  EXPECT_NEAR(forward.x, 0.7071068f, 1e-5f);
  EXPECT_NEAR(forward.y, -0.7071068f, 1e-5f);
}

TEST(FreeCamera, TheJoystickFliesAlongTheViewAndADragTurnsIt) {
  FreeCamera camera;
  camera.LookAt({0, 0, 0}, {0, 0, 10});
  eng::InputState input;
  input.SetVirtualAxis("move", {1, 1});
  camera.Update(input, 0.5f);
  EXPECT_NEAR(camera.position().x, camera.speed() * 0.5f, 1e-4f);
  EXPECT_NEAR(camera.position().z, camera.speed() * 0.5f, 1e-4f);

  input.ClearVirtualAxis("move");
  input.TouchDown(0, {100, 100});
  input.BeginFrame();
  input.TouchMove(0, {150, 120});  // right and up
  // The expected angles hold no time factor: a drag turns by pixels moved, whatever the frame's
  // length.
  camera.Update(input, 0.5f);
  EXPECT_NEAR(camera.yaw(), 50 * FreeCamera::kDegreesPerPixel, 1e-4f);
  EXPECT_NEAR(camera.pitch(), -20 * FreeCamera::kDegreesPerPixel, 1e-4f);  // tipped up

  // Drags 100 pixels further up each frame, 10,000 in all, to push the pitch against its limit.
  for (int i = 0; i < 100; ++i) {
    input.BeginFrame();
    input.TouchMove(0, {150, 120.0f + 100 * (i + 1)});
    camera.Update(input, 0.1f);
  }
  EXPECT_FLOAT_EQ(camera.pitch(), -FreeCamera::kMaxPitch);  // never over the top
}

}  // namespace
}  // namespace app
