#pragma once
// The defuse-bomb widget as the UI shell holds it, and the HUD navigator it points at the bomb.
// Their classes live with the HUD, above the missions and the shell; the bomb mission hands
// itself to the widget here, and showing or hiding either is switching its component's object.
namespace eng {
class Transform;
}  // namespace eng

namespace game {

class DefuseBombMission;

// The defuse-bomb widget: guides the hero to the bomb and opens the minigames beside it.
class IDefuseBombHud {
 public:
  virtual void SetMission(DefuseBombMission* mission) = 0;

 protected:
  ~IDefuseBombHud() = default;
};

// The HUD navigator: an arrow, a distance and up/down hints toward a target; none is idle.
class INavigator {
 public:
  virtual void SetTarget(eng::Transform* target) = 0;

 protected:
  ~INavigator() = default;
};

}  // namespace game
