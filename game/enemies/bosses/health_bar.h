#pragma once
// One health bar widget: a fill that follows its unit's health and the unit's name line. The boss
// bar list makes one per boss near the camera.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/damage/health.h"

namespace game {

class HealthBar : public eng::Component {
  SF_TYPE(HealthBar)

  eng::Ref<Health> unit;
  eng::Ref<eng::Text> unitName;
  eng::Ref<eng::Image> fill;

  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("unitName", unitName);
    v("fill", fill);
  }

  void Update() override;

  // The share of health left, 0 for a unit that is gone or has no maximum.
  static float Share(const Health* health);
};

}  // namespace game
