#pragma once
// Whoever rides on the runaway car, found below it: told when the car is destroyed under them.
namespace game {

class ICarRider {
 public:
  virtual void CarDestroyed() = 0;

 protected:
  ~ICarRider() = default;
};

}  // namespace game
