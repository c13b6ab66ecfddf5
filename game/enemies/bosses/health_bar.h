#pragma once
// One health bar widget: the player's on the HUD, and each boss's in the boss bar list. The fill
// eases toward the unit's share of health on real time, a trailing bar shows a loss for a second
// before it follows, the bar is green for the player's side and red for the others, and a bar of a
// foe at full health hides until it is hurt.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/player/damage/health.h"

namespace game {

class HealthBar : public eng::Component {
  SF_TYPE(HealthBar)

  static constexpr float kSnap = 0.01f;
  static constexpr float kRate = 10;
  static constexpr float kTrailWaitSeconds = 1;

  eng::Ref<Health> unit;
  eng::Ref<eng::Image> healthBarImg;
  eng::Ref<eng::Image> healthBarEffectImg;
  eng::Ref<eng::Image> healthBarBGImg;
  eng::Ref<eng::Text> unitName;
  int currentHealth = 0;
  bool canDropEffect = false;
  bool hideWhenFull = true;
  bool adjustColor = true;

  template <class V>
  void Fields(V& v) {
    v("unit", unit);
    v("healthBarImg", healthBarImg);
    v("healthBarEffectImg", healthBarEffectImg);
    v("healthBarBGImg", healthBarBGImg);
    v("unitName", unitName);
    v("hideWhenFull", hideWhenFull);
    v("adjustColor", adjustColor);
  }

  void Start() override;
  void Update() override;

  // The share of health left, 0 for a unit that is gone or has no maximum.
  static float Share(const Health* health);
  // A tenth of the way per tenth of a second; with snap, straight there once within a hundredth.
  static float Approach(float fill, float target, float realDelta, bool snap);

 private:
  void AdjustColor(const Health& health);
  void ShowBars(bool on);
  eng::Routine HoldTrail();
};

}  // namespace game
