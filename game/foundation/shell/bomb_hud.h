#pragma once
// The defuse-bomb widget as the UI shell holds it, and the HUD navigator it points at the bomb.
// Their classes live with the HUD, above the missions and the shell; the bomb mission hands
// itself to the widget here, and showing or hiding either is switching its component's object.
#include "game/foundation/shell/navigator.h"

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
