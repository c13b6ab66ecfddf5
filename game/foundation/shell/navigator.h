#pragma once
// The HUD navigator as the missions' widgets hold it; its class lives with the HUD.
namespace eng {
class Transform;
}  // namespace eng

namespace game {

// The HUD navigator: an arrow, a distance and up/down hints toward a target; none is idle.
class INavigator {
 public:
  virtual void SetTarget(eng::Transform* target) = 0;

 protected:
  ~INavigator() = default;
};

}  // namespace game
