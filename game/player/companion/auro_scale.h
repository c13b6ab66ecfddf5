#pragma once
// The speech bubble's own scaler: eases the bubble's scale toward the companion's size target
// over the on-screen length of a fixed share of the bubble's height, so the bubble keeps a steady
// size on screen and shrinks while the hero fights.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class AuroScale : public eng::Component {
  SF_TYPE(AuroScale)

  static constexpr float kHeightShare = 0.17f;
  static constexpr float kEaseRate = 5;  // share of the gap closed per second, at most all

  void Update() override;
};

}  // namespace game
