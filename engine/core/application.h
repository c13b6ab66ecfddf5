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
  static void Pause(World& world, bool paused);
  static void Quit(World& world);
  static bool isPaused(const World& world);
  static std::string_view version();
  static std::string_view platform() { return "Linux"; }

  // The world's notices.
  static Event<bool>& pauseChanged(World& world);
  static Event<>& quitting(World& world);
};

}  // namespace eng
