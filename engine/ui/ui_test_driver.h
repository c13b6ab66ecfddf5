#pragma once
// Drives the UI of a world the way a player or a script would, through the input state, and
// steps the world so that the events arrive at their frame phase. For tests and scripted runs.
// Input is fed where a window feeds it, from the world's pollEvents hook at the start of the
// frame (after whatever hook was installed before), so a touch's phases read as a real one's.
//
//   UiTestDriver ui(world, [&] { world.Step(1.0f / 60); });
//   ui.Click("HUD/Jump");                 // press by path, release on the next frame
//   ui.Tap({960, 540});                   // finger 0 down, then up
//   ui.Drag({200, 200}, {320, 200}, 6);   // down, six moves, up
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/vec2.h"

namespace eng {

class GameObject;
class World;

class UiTestDriver {
 public:
  // step runs one frame of the world.
  UiTestDriver(World& world, std::function<void()> step);

  // --- by path (as key bindings and scripts press controls) ---
  void PressDown(std::string_view path);  // queued, then one frame
  void PressUp(std::string_view path);
  // Down, one frame, up, one frame. False when the control is missing, hidden or cannot be
  // tapped, in which case nothing is pressed.
  bool Click(std::string_view path);
  // Down, frames of holding, up.
  void Hold(std::string_view path, int frames);

  // --- by screen point (pixels, origin bottom-left) ---
  void TouchDown(Vec2 point, int finger = 0);  // then one frame
  void TouchMove(Vec2 point, int finger = 0);
  void TouchUp(Vec2 point, int finger = 0);
  void Tap(Vec2 point, int finger = 0);
  // Down at from, then steps moves of equal length ending at to, one frame each, then up.
  void Drag(Vec2 from, Vec2 to, int steps = 5, int finger = 0);

  // --- reading ---
  GameObject* Find(std::string_view path) const;
  // The screen centre of the control's rect; throws std::invalid_argument for a missing control.
  Vec2 CenterOf(std::string_view path) const;

 private:
  struct Feed;
  void Next(std::function<void(World&)> action);

  World& world_;
  std::function<void()> step_;
  std::shared_ptr<Feed> feed_;  // shared with the hook, which may outlive the driver
};

}  // namespace eng
