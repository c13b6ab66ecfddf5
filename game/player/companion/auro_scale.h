#pragma once
// AuroScale: keeps a label about the same size on the screen, easing toward that size: the
// companion's speech bubble on its canvas, or a label placed in the world however far it is from
// the camera. The size target is the companion's maxScale over the on-screen length of a fixed
// share of the label's height.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class AuroScale : public eng::Component {
  SF_TYPE(AuroScale)

  static constexpr float kHeightShare = 0.17f;
  static constexpr float kEaseRate = 5;  // share of the gap closed per second, at most all

  void Update() override;

 private:
  // Pixels on the screen that the share of the rect's height covers; 0 when there is no size.
  float OnScreenLength(float height) const;
};

}  // namespace game
