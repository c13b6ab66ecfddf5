#pragma once
// Scene tuning: the energy cost of a swing, the cap of energy cells, and the fog distances that
// follow the player's view-distance setting.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class GameConfig : public eng::Component {
  SF_TYPE(GameConfig)

  int swingEnergyCost = 1;
  int maxEnergyCell = 3;

  template <class V>
  void Fields(V& v) {
    v("swingEnergyCost", swingEnergyCost);
    v("maxEnergyCell", maxEnergyCell);
  }

  void Start() override;
};

struct FogRange {
  float start = 0;
  float end = 0;
};
// Fog for a "RenderDistance" setting: 0.5 gives 100 to 250, 1 gives 150 to 300.
FogRange FogForRenderDistance(float renderDistance);

}  // namespace game
