#pragma once
// AuroScale: keeps a world-space label about the same size on the screen however far it is from
// the camera, easing toward that size.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class AuroScale : public eng::Component {
  SF_TYPE(AuroScale)

  static constexpr float kProbeHeight = 0.17f;  // of the rect's height, above its position
  static constexpr float kRate = 5;

  void Update() override;
};

}  // namespace game
