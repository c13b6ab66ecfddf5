#pragma once
// The game's analytics senders. An event is dropped silently while no analytics service is
// registered.
#include <string>
#include <vector>

namespace game {

class TrackerManager {
 public:
  static void SendUnlockSkin();
  // "combat_system" with the action's name as action_name: 1 is "_swing"; 0 ("NONE") and an
  // index outside the action list leave the parameter out.
  static void SendCombatSystem(int actionIndex);

  // The event records logged this run, oldest first (the analytics service reads them).
  static const std::vector<std::string>& sentEvents();
  static void ClearSentEvents();
};

}  // namespace game
