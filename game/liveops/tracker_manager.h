#pragma once
// The game's analytics senders. An event is dropped silently while no analytics service is
// registered.
#include <string>
#include <vector>

namespace game {

class TrackerManager {
 public:
  static void SendUnlockSkin();

  // The event records logged this run, oldest first (the analytics service reads them).
  static const std::vector<std::string>& sentEvents();
  static void ClearSentEvents();
};

}  // namespace game
