#pragma once
// The desktop's hands turned into what the game reads on a phone. WASD and the arrows drive the
// joystick (the "move" axis: x sideways, y forward); the left mouse button is finger 0, so a drag
// looks around and a click taps on-screen buttons; a bound key presses its control by path; the
// game sees only the keys the bindings let through. Nothing here knows SDL: the window turns its
// events into these calls.
#include <vector>

#include "app/key_bindings.h"
#include "engine/input/input_state.h"
#include "engine/math/vec2.h"

namespace app {

// The joystick for the movement keys held: each axis -1, 0 or 1, a diagonal scaled to length 1
// so it is no faster than a straight line; opposite keys cancel.
eng::Vec2 JoystickFromKeys(bool forward, bool back, bool left, bool right);

// A point in window coordinates (origin top-left, as the window reports the mouse) to the game's
// screen pixels (origin bottom-left, in framebuffer pixels, which are more than the window's on a
// high-density screen). The result stays on the screen.
eng::Vec2 WindowToScreen(int x, int y, int windowWidth, int windowHeight, int screenWidth,
                         int screenHeight);

// A point of a script, in pixels of the screen the run was asked for (--resolution, origin
// bottom-left), to the pixels of the screen it got (a fullscreen window or a high-density screen
// has more or fewer): the same spot of the picture. Kept as it is when either size is empty.
eng::Vec2 ScriptToScreen(eng::Vec2 point, int askedWidth, int askedHeight, int screenWidth,
                         int screenHeight);

class DesktopInput {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr const char* kMoveAxis = "move";

  DesktopInput(const KeyBindings& bindings, bool devMode);

  // repeat: the key is held and the system repeats it; the game sees one press.
  void Key(eng::InputState& input, eng::Key key, bool down, bool repeat);
  // button 0 left, 1 right, 2 middle; position in screen pixels.
  void MouseButton(eng::InputState& input, int button, bool down, eng::Vec2 position);
  void MouseMove(eng::InputState& input, eng::Vec2 position);
  void Wheel(eng::InputState& input, float delta) { input.Scroll(delta); }
  // Everything held ends: the keys, the finger, the pressed controls, the joystick.
  void FocusLost(eng::InputState& input);
  // After the frame's events: the joystick from the movement keys still held.
  void FinishEvents(eng::InputState& input);

  bool helpVisible() const { return helpVisible_; }
  void SetHelpVisible(bool visible) { helpVisible_ = visible; }
  const KeyBindings& bindings() const { return bindings_; }
  bool devMode() const { return devMode_; }

 private:
  void Move(eng::Key key, bool down);

  const KeyBindings& bindings_;
  bool devMode_;
  bool forward_ = false, back_ = false, left_ = false, right_ = false;
  bool arrowForward_ = false, arrowBack_ = false, arrowLeft_ = false, arrowRight_ = false;
  bool axisDriven_ = false;  // we set the axis and must clear it when the keys lift
  bool fingerDown_ = false;
  bool helpVisible_ = false;
  std::vector<eng::Key> heldControls_;
};

}  // namespace app
