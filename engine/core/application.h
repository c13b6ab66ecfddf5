#pragma once
// The application's lifecycle as game code sees it. Pause and quit requests are delivered at the
// start of the next frame: components first (OnApplicationPause / OnApplicationQuit), then the
// world's notices, so that stores listening there save what the components just wrote.
#include <string_view>

#include "engine/core/event.h"

namespace eng {

class World;

// The notices of one world's application, for listeners that are not components (a store that
// saves on the way out).
struct ApplicationEvents {
  explicit ApplicationEvents(World&) {}
  Event<bool> pauseChanged;
  Event<> quitting;
};

class Application {
 public:
  static void Pause(bool paused);
  static void Quit();
  static bool isPaused();
  static bool isPlaying();  // a world is current
  static std::string_view version();
  static std::string_view platform() { return "Linux"; }

  // The current world's notices; throws std::logic_error when there is no world.
  static Event<bool>& pauseChanged();
  static Event<>& quitting();
};

}  // namespace eng
