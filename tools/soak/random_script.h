#pragma once
// The soak's input: a seeded stream of random key presses, touches and joystick moves, written
// in the program's script format. One seed gives one script, so a failing soak replays exactly.
#include <cstdint>
#include <string>

namespace soak {

struct ScriptSpec {
  std::uint64_t seed = 1;
  double start = 0.5;   // seconds of unscaled time before the first event
  double seconds = 30;  // the last event falls before this
  int width = 1280;     // the screen touches land on, in pixels
  int height = 720;
};

// Every key pressed is released and every finger lifted by the end.
std::string RandomScript(const ScriptSpec& spec);

}  // namespace soak
