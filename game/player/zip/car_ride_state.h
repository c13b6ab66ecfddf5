#pragma once
// What the zip needs of the car-riding state it hands over to on reaching a car: the car's zip
// point, told before the hand-over. Implemented by that state (the catalogue's carAction).
namespace eng {
class Transform;
}  // namespace eng

namespace game {

class ICarRideState {
 public:
  virtual void SetCarTransform(eng::Transform* carPoint) = 0;

 protected:
  ~ICarRideState() = default;
};

}  // namespace game
