#pragma once
// The window's own camera while the scene has none: a fly-through over the city. The joystick
// (WASD) moves it along where it looks, a drag of finger 0 (the mouse) turns it, the wheel
// changes its speed.
#include "engine/input/input_state.h"
#include "engine/math/vec3.h"
#include "engine/render/view_camera.h"

namespace app {

class FreeCamera {
 public:
  static constexpr float kDegreesPerPixel = 0.2f;
  static constexpr float kMinSpeed = 1;
  static constexpr float kMaxSpeed = 400;
  static constexpr float kMaxPitch = 89;

  // Placed at eye, looking at target.
  void LookAt(const eng::Vec3& eye, const eng::Vec3& target);
  void Update(const eng::InputState& input, float deltaSeconds);
  eng::ViewCamera View() const;

  const eng::Vec3& position() const { return position_; }
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }  // positive looks down
  float speed() const { return speed_; }

 private:
  eng::Vec3 position_{0, 80, -160};
  float yaw_ = 0;
  float pitch_ = 25;
  float speed_ = 25;  // metres per second
};

}  // namespace app
