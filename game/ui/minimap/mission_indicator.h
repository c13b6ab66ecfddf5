#pragma once
// The HUD's distance to the main mission: whole metres from the hero to the live main mission,
// followed by "m". With no live main mission, or no hero, it shows nothing.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/text.h"

namespace game {

class MissionIndicator : public eng::Component {
  SF_TYPE(MissionIndicator)

  eng::Ref<eng::Text> distanceText;

  template <class V>
  void Fields(V& v) {
    v("distanceText", distanceText);
  }

  void Update() override;
};

}  // namespace game
