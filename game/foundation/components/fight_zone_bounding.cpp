#include "game/foundation/components/fight_zone_bounding.h"

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "game/foundation/components/traffic.h"

namespace game {

void FightZoneBounding::OnCollisionEnter(const eng::Collision& collision) {
  Clear(collision.gameObject);
}

void FightZoneBounding::OnCollisionStay(const eng::Collision& collision) {
  Clear(collision.gameObject);
}

void FightZoneBounding::OnTriggerEnter(eng::Collider& other) { Clear(&other.gameObject()); }

void FightZoneBounding::OnTriggerStay(eng::Collider& other) { Clear(&other.gameObject()); }

void FightZoneBounding::Clear(eng::GameObject* touching) {
  if (!touching) return;
  // The collider may sit on a part of the car; the vehicle is the nearest one at or above it.
  auto* vehicle = touching->GetComponentInParent<ITrafficVehicle>(true);
  if (!vehicle) return;
  if (ITrafficSimulation* traffic = vehicle->Simulation())
    traffic->RemoveVehicle(vehicle->ListIndex());
}

}  // namespace game

SF_REGISTER(game::FightZoneBounding, "Game.FightZoneBounding", SF_BASES(eng::Component));
