#pragma once
// The focus meter: every combo hit fills it by the new combo count; it drains once a while has
// passed without a gain. The ultimate attack spends it and holds the gains off while it plays.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class SkillManager : public eng::Component {
  SF_TYPE(SkillManager)

  static constexpr float kDrainPerSecond = 10;

  float maxFocus = 100;
  float focus = 0;
  float depleteDelay = 3;  // seconds without a gain before draining starts
  bool canIncreaseFocus = true;

  template <class V>
  void Fields(V& v) {
    v("maxFocus", maxFocus);
    v("focus", focus);
    v("depleteDelay", depleteDelay);
    v("canIncreaseFocus", canIncreaseFocus);
  }

  void Update() override;

  void IncreaseFocus(float amount);
  void DecreaseFocus(float amount);
  float depleteTimer() const { return depleteTimer_; }

 private:
  float depleteTimer_ = 0;
};

}  // namespace game
