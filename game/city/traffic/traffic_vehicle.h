#pragma once
// Marks one car of the traffic: which simulation drives it and its place in that simulation's
// list. The simulation writes both; the car has no behaviour of its own (the controller drives
// every car in one pass).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/components/traffic.h"

namespace game {

class TrafficController;

class TrafficVehicle : public eng::Component, public ITrafficVehicle {
  SF_TYPE(TrafficVehicle)

  ITrafficSimulation* Simulation() override;
  int ListIndex() const override { return listIndex_; }

 private:
  friend class TrafficController;

  eng::Ref<TrafficController> controller_;
  int listIndex_ = -1;
  bool onStreet_ = false;  // false while parked off the street, waiting to be placed again
};

}  // namespace game
