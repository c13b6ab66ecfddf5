#include "game/foundation/components/assign_player.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/components/traffic.h"
#include "game/foundation/numbers/live_player_transform.h"

namespace game {

int AssignPlayer::VehicleCount(float cityDensity) {
  const float count = cityDensity * kMaxVehicles;
  // A negative or broken stored density (a hand-edited save) asks for no cars, not for a
  // negative count; the int range bounds a huge one.
  if (!(count > 0)) return 0;
  return count < 2e9f ? static_cast<int>(count) : 2000000000;
}

void AssignPlayer::Update() {
  eng::Transform* player = LivePlayerTransform(world());
  if (!player) return;
  eng::Component* controller = trafficComponent.component();
  ITrafficSimulation* traffic = trafficComponent.Get();
  if (!traffic) {
    eng::Log::Error("AssignPlayer on \"" + gameObject().name() +
                    "\": trafficComponent is not a traffic controller; the city stays empty");
  } else {
    traffic->SetVehicleCount(VehicleCount(eng::Prefs::GetFloat(world(), "CityDensity", 0.5f)));
    traffic->SetPlayer(*player);
    controller->SetEnabled(true);
  }
  world().Destroy(*this);
}

}  // namespace game

SF_REGISTER(game::AssignPlayer, "Game.AssignPlayer", SF_BASES(eng::Component));
