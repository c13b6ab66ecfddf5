#include "game/foundation/components/fight_zone_bounding.h"

#include "engine/core/game_object.h"
#include "engine/physics/collision.h"
#include "game/foundation/components/traffic.h"

namespace game {

void FightZoneBounding::Clear(const eng::Collision& collision) {
  if (!collision.gameObject) return;
  // The collider may sit on a part of the car; the vehicle is the nearest one at or above it.
  auto* vehicle = collision.gameObject->GetComponentInParent<ITrafficVehicle>(true);
  if (!vehicle) return;
  if (ITrafficSimulation* traffic = vehicle->Simulation())
    traffic->RemoveVehicle(vehicle->ListIndex());
}

}  // namespace game

SF_REGISTER(game::FightZoneBounding, "Game.FightZoneBounding", SF_BASES(eng::Component));
