#pragma once
// The HUD's "cells added" pop-up: "MAX" once the cells are at the cap, else "+" and the count. It
// pops up where it was placed, grows, drifts to its parent's origin (the energy bar) and shrinks
// away, then hides; a second showing while it is up starts the sequence over.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "engine/ui/text.h"

namespace game {

class AddCellEffect : public eng::Component {
  SF_TYPE(AddCellEffect)

  static constexpr float kMoveDelay = 0.9f;
  static constexpr float kMoveSeconds = 0.8f;
  static constexpr float kGrowScale = 1.2f;
  static constexpr float kGrowSeconds = 0.3f;
  static constexpr float kShrinkScale = 0.32f;
  static constexpr float kShrinkDelay = 0.6f;
  static constexpr float kShrinkSeconds = 0.8f;

  eng::Vec3 originalPos;  // where it pops up: its placed local position
  eng::Ref<eng::Text> cellCount;
  eng::Tween move;
  eng::Tween scale;

  template <class V>
  void Fields(V& v) {
    v("cellCount", cellCount);
  }

  void ShowAddCellEffect(int cell);
  const std::string& shownText() const { return shownText_; }
  int showCount() const { return showCount_; }

  void Awake() override;
  void OnEnable() override;

 private:
  void Play();

  std::string shownText_;
  int showCount_ = 0;
};

}  // namespace game
