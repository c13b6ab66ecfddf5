#pragma once
// The HUD's swing-energy bar, moving as the health bars do: the fill follows the save data's energy
// against the worn hero's full energy, a trailing bar shows a loss for a second before it follows,
// and the cell count reads red when no cell is left. In developer runs F11 adds a cell and F12 uses
// energy.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class EnergyBar : public eng::Component {
  SF_TYPE(EnergyBar)

  eng::Ref<eng::Image> energyBarImg;
  eng::Ref<eng::Image> energyBarEffectImg;
  eng::Ref<eng::Image> energyBarBGImg;
  eng::Ref<eng::Text> cellCount;
  int currentEnergy = 0;
  bool canDropEffect = false;

  template <class V>
  void Fields(V& v) {
    v("energyBarImg", energyBarImg);
    v("energyBarEffectImg", energyBarEffectImg);
    v("energyBarBGImg", energyBarBGImg);
    v("cellCount", cellCount);
  }

  void Start() override;
  void Update() override;

 private:
  void DeveloperKeys();
  eng::Routine HoldTrail();
};

}  // namespace game
