#pragma once
// A world-space view of the hero menu (a 3D preview): while it is enabled the shell's screen
// overlay is hidden, and it shows again when the view goes.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class WorldSpaceUI : public eng::Component {
  SF_TYPE(WorldSpaceUI)

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
