#pragma once
// Binds the HUD's health bar on its object to the hero once he is spawned, switches the bar on
// and itself off.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class SkitterHealthSetter : public eng::Component {
  SF_TYPE(SkitterHealthSetter)

  void Update() override;
};

}  // namespace game
