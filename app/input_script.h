#pragma once
// Scripted input for headless runs: a text file of timed events that the program feeds into the
// input state between frames, exactly where a window would feed the player's hands.
//
//   # comment
//   at 1.5 key down W          seconds of unscaled time since start
//   frame 120 key up W         or a frame number
//   at 2 touch down 0 640 360  finger, x, y (pixels of the --resolution screen, origin bottom-left)
//   at 2.1 touch move 0 700 360
//   at 2.2 touch up 0 700 360
//   at 3 axis move 0 1         a virtual axis pair (the joystick is "move"); "axis move clear"
//   at 4 button down HUD/Jump  an on-screen control by its path; "button up", "tap" (down, then
//   at 4 hold HUD/Swing 1.5    up on the next frame) and "hold PATH SECONDS"
//   at 5 type givecash 500     text typed into the focused input field (words joined by one space)
//   at 9 pause | resume | quit
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/input_state.h"

namespace app {

enum class ScriptAction {
  KeyDown,
  KeyUp,
  TouchDown,
  TouchMove,
  TouchUp,
  Axis,
  AxisClear,
  ButtonDown,
  ButtonUp,
  Tap,
  Hold,
  Type,
  Pause,
  Resume,
  Quit
};

struct ScriptEvent {
  bool byFrame = false;
  double time = 0;         // unscaled seconds, when !byFrame
  std::int64_t frame = 0;  // when byFrame
  ScriptAction action = ScriptAction::Quit;
  eng::Key key = eng::Key::None;
  int finger = 0;
  eng::Vec2 point;      // touch position or axis value
  std::string name;     // axis name, control path or typed text
  double duration = 0;  // hold
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptEvent> events;  // in file order
  std::string error;                // "file:line: message", empty when good
};

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName);
ScriptParseResult LoadScript(const std::filesystem::path& file);

// Feeds due events into the input state. Events are applied in file order once their time or
// frame has come; a hold or tap schedules its release.
class ScriptPlayer {
 public:
  struct Hooks {
    std::function<void(bool)> pause;
    std::function<void()> quit;
    // Where key events go; without it, straight into the input state. The program routes them
    // through the desktop controls, as a real key press would go.
    std::function<void(eng::InputState&, eng::Key, bool down)> key;
    // Where typed text goes; without it, nowhere.
    std::function<void(const std::string&)> type;
    // A touch's point in the pixels of the screen the game has; without it, as written.
    std::function<eng::Vec2(eng::Vec2)> touchPoint;
  };

  ScriptPlayer(std::vector<ScriptEvent> events, Hooks hooks);
  // frame: the number of the frame about to run; time: unscaled seconds since start.
  void Apply(eng::InputState& input, std::int64_t frame, double time);
  bool Finished() const;

 private:
  struct Release {
    double time;
    std::int64_t frame;  // -1: by time
    std::string path;
  };
  void Run(const ScriptEvent& e, eng::InputState& input, std::int64_t frame, double time);
  eng::Vec2 TouchPoint(eng::Vec2 point) const;

  std::vector<ScriptEvent> events_;
  std::vector<bool> done_;
  std::vector<Release> releases_;
  Hooks hooks_;
  std::size_t remaining_;
};

}  // namespace app
