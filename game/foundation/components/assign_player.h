#pragma once
// Starts the city's traffic once the player exists: as many vehicles as the density setting
// asks, built around the player. Acts once and removes itself.
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/components/traffic.h"

namespace game {

class AssignPlayer : public eng::Component {
  SF_TYPE(AssignPlayer)

  eng::InterfaceRef<ITrafficSimulation> trafficComponent;  // the traffic controller

  template <class V>
  void Fields(V& v) {
    v("trafficComponent", trafficComponent);
  }

  static constexpr int kMaxVehicles = 30;
  // The vehicle count of a density setting, truncated: 0.5 gives 15, 1 gives 30, 0.55 gives 16.
  static int VehicleCount(float cityDensity);

  void Update() override;
};

}  // namespace game
