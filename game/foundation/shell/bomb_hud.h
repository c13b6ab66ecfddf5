#pragma once
// The defuse-bomb widget as the UI shell holds it; it points the HUD navigator (INavigator, with
// the other mission widgets) at the bomb. Its class lives with the HUD, above the missions and the
// shell; the bomb mission hands itself to the widget here, and showing or hiding it is switching
// its component's object.
#include "game/foundation/shell/mission_hud.h"

namespace game {

class DefuseBombMission;

// The defuse-bomb widget: guides the hero to the bomb and opens the minigames beside it.
class IDefuseBombHud {
 public:
  virtual void SetMission(DefuseBombMission* mission) = 0;

 protected:
  ~IDefuseBombHud() = default;
};

}  // namespace game
