#pragma once
// The city's traffic simulation as the scene hooks see it: a vehicle count, the player to build
// traffic around, and taking a vehicle out by its index in the simulation's list. The controller
// component implements ITrafficSimulation; each vehicle object carries an ITrafficVehicle.
namespace eng {
class Transform;
}

namespace game {

class ITrafficSimulation {
 public:
  virtual void SetVehicleCount(int count) = 0;
  virtual void SetPlayer(eng::Transform& player) = 0;
  virtual void RemoveVehicle(int listIndex) = 0;

 protected:
  ~ITrafficSimulation() = default;
};

class ITrafficVehicle {
 public:
  // Null once the vehicle has left its simulation.
  virtual ITrafficSimulation* Simulation() = 0;
  virtual int ListIndex() const = 0;

 protected:
  ~ITrafficVehicle() = default;
};

}  // namespace game
