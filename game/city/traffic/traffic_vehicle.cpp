/*
 * Hands out the controller driving the car while it is on the street, and null while it is parked.
 */
#include "game/city/traffic/traffic_vehicle.h"

#include "game/city/traffic/traffic_controller.h"

namespace game {

ITrafficSimulation* TrafficVehicle::Simulation() { return onStreet_ ? controller_.Get() : nullptr; }

}  // namespace game

SF_REGISTER(game::TrafficVehicle, "Game.TrafficVehicle", SF_BASES(eng::Component));
