/*
 * Translates keyboard and mouse events into the touches, virtual axis, control presses and key
 * events held in InputState. Key and the mouse methods act on each event as it comes, while
 * movement keys only set flags that FinishEvents turns into the joystick once the frame's events
 * are in. The flags and the list of held controls remember what was pressed, so that each press is
 * matched by one release, also when the window loses focus.
 */
#include "app/desktop_input.h"

#include <algorithm>
#include <cmath>

namespace app {

using eng::Key;
using eng::Vec2;

Vec2 JoystickFromKeys(bool forward, bool back, bool left, bool right) {
  const float x = (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
  const float y = (forward ? 1.0f : 0.0f) - (back ? 1.0f : 0.0f);
  // W and D give (1, 1) with length 1.414, which becomes about (0.707, 0.707). Zero and single
  // directions pass unchanged, which also avoids dividing by zero.
  const float length = std::sqrt(x * x + y * y);
  return length > 1 ? Vec2{x / length, y / length} : Vec2{x, y};
}

Vec2 WindowToScreen(int x, int y, int windowWidth, int windowHeight, int screenWidth,
                    int screenHeight) {
  // A minimised window can report an empty size, which would otherwise divide by zero below.
  if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return {};
  const float sx = static_cast<float>(screenWidth) / static_cast<float>(windowWidth);
  const float sy = static_cast<float>(screenHeight) / static_cast<float>(windowHeight);
  const float px = static_cast<float>(std::clamp(x, 0, windowWidth - 1)) * sx;
  // Clamped first, then flipped: in a 720 high window y = 0 becomes 719 and y = 719 becomes 0. At
  // twice the density 719 becomes 1438, still inside 1440.
  const float py = static_cast<float>(windowHeight - 1 - std::clamp(y, 0, windowHeight - 1)) * sy;
  return {px, py};
}

Vec2 ScriptToScreen(Vec2 point, int askedWidth, int askedHeight, int screenWidth,
                    int screenHeight) {
  if (askedWidth <= 0 || askedHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return point;
  return {point.x * static_cast<float>(screenWidth) / static_cast<float>(askedWidth),
          point.y * static_cast<float>(screenHeight) / static_cast<float>(askedHeight)};
}

DesktopInput::DesktopInput(const KeyBindings& bindings, bool devMode)
    : bindings_(bindings), devMode_(devMode) {}

void DesktopInput::Key(eng::InputState& input, eng::Key key, bool down, bool repeat) {
  if (repeat) return;
  if (key == KeyBindings::kHelpKey && down) helpVisible_ = !helpVisible_;
  // Movement follows the key even if the bindings do not pass it on to the game.
  Move(key, down);
  if (bindings_.ControlFor(key)) {
    // The list keeps presses and releases paired: a second press queues nothing, and a release
    // counts only if its press was recorded.
    const auto held = std::find(heldControls_.begin(), heldControls_.end(), key);
    if (down && held == heldControls_.end()) {
      heldControls_.push_back(key);
      for (std::string& control : bindings_.ControlsFor(key))
        input.QueueUiButton(std::move(control), true, true);
    } else if (!down && held != heldControls_.end()) {
      heldControls_.erase(held);
      for (std::string& control : bindings_.ControlsFor(key))
        input.QueueUiButton(std::move(control), false);
    }
  }
  if (!bindings_.Passes(key, devMode_)) return;
  if (down) {
    input.KeyDown(key);
  } else {
    input.KeyUp(key);
  }
}

void DesktopInput::Move(eng::Key key, bool down) {
  switch (key) {
    case Key::W:
      forward_ = down;
      break;
    case Key::S:
      back_ = down;
      break;
    case Key::A:
      left_ = down;
      break;
    case Key::D:
      right_ = down;
      break;
    case Key::UpArrow:
      arrowForward_ = down;
      break;
    case Key::DownArrow:
      arrowBack_ = down;
      break;
    case Key::LeftArrow:
      arrowLeft_ = down;
      break;
    case Key::RightArrow:
      arrowRight_ = down;
      break;
    default:
      break;
  }
}

void DesktopInput::MouseButton(eng::InputState& input, int button, bool down, Vec2 position) {
  input.MouseMove(position);
  input.MouseButton(button, down);
  if (button != 0) return;
  // fingerDown_ pairs the touches: a repeated press starts no second one, and a release after
  // FocusLost sends no TouchUp.
  if (down && !fingerDown_) {
    fingerDown_ = true;
    input.TouchDown(kMouseFinger, position);
  } else if (!down && fingerDown_) {
    fingerDown_ = false;
    input.TouchUp(kMouseFinger, position);
  }
}

void DesktopInput::MouseMove(eng::InputState& input, Vec2 position) {
  input.MouseMove(position);
  // A finger moves only while it is down; plain hovering stays a mouse move.
  if (fingerDown_) input.TouchMove(kMouseFinger, position);
}

// Releases are queued before the list is emptied, and the movement flags are cleared before
// FinishEvents, which then finds no key held and drops the axis if it was driven from here.
void DesktopInput::FocusLost(eng::InputState& input) {
  for (const eng::Key key : heldControls_) {
    for (std::string& control : bindings_.ControlsFor(key))
      input.QueueUiButton(std::move(control), false);
  }
  heldControls_.clear();
  forward_ = back_ = left_ = right_ = false;
  arrowForward_ = arrowBack_ = arrowLeft_ = arrowRight_ = false;
  fingerDown_ = false;
  input.ReleaseAll();
  FinishEvents(input);
}

void DesktopInput::FinishEvents(eng::InputState& input) {
  const bool any = forward_ || back_ || left_ || right_ || arrowForward_ || arrowBack_ ||
                   arrowLeft_ || arrowRight_;
  if (any) {
    // Letters and arrows are merged per direction, so W with the up arrow counts once, and letting
    // go of one keeps moving. W with the down arrow cancels to zero, but the axis is still held.
    input.SetVirtualAxis(kMoveAxis, JoystickFromKeys(forward_ || arrowForward_, back_ || arrowBack_,
                                                     left_ || arrowLeft_, right_ || arrowRight_));
    axisDriven_ = true;
  } else if (axisDriven_) {
    // Only our own value is cleared: a script driving the axis keeps it.
    input.ClearVirtualAxis(kMoveAxis);
    axisDriven_ = false;
  }
}

}  // namespace app
