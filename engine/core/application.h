#pragma once
// The application's lifecycle as game code sees it. Pause and quit requests are delivered at the
// start of the next frame: components first (OnApplicationPause / OnApplicationQuit), then the
// static events, so that stores listening there save what the components just wrote.
#include <string_view>

#include "engine/core/event.h"

namespace eng {

class Application {
 public:
  static void Pause(bool paused);
  static void Quit();
  static bool isPaused();
  static bool isPlaying();  // a world is current
  static std::string_view version();
  static std::string_view platform() { return "Linux"; }

  static inline Event<bool> pauseChanged;
  static inline Event<> quitting;
};

}  // namespace eng
