#pragma once
// The game's analytics senders. An event is dropped silently while no analytics service is
// registered.
#include <deque>
#include <string>

namespace game {

class TrackerManager {
 public:
  static void SendUnlockSkin();
  // "combat_system" with the action's name as action_name: 1 is "_swing"; 0 ("NONE") and an
  // index outside the action list leave the parameter out.
  static void SendCombatSystem(int actionIndex);

  // The latest event records logged in the current world, oldest first (the analytics service
  // reads them); the oldest go once there are more than a few hundred.
  static const std::deque<std::string>& sentEvents();
  static void ClearSentEvents();
};

}  // namespace game
