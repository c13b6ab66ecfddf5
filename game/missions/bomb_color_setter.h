#pragma once
// Tints a marker's particles with the colour of its off-screen indicator, so the sparks over the
// bomb and the arrow at the screen's edge match.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/off_screen_target.h"

namespace game {

class ColorSetter : public eng::Component {
  SF_TYPE(ColorSetter)

  eng::Ref<eng::OffScreenTarget> target;  // taken from its own object when it starts

  void Start() override;
};

}  // namespace game
