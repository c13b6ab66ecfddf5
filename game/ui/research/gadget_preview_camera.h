#pragma once
// The camera over the gadget model in the hero menu: the research screen slides it aside so that
// the model sits beside the screen. The slides run on real time, as the menu pauses the game.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"

namespace game {

class GadgetPreviewCamera : public eng::Component {
  SF_TYPE(GadgetPreviewCamera)

  static constexpr float kResearchX = -0.39f;
  static constexpr float kNormalX = 0;
  static constexpr float kSlideSeconds = 0.5f;

  void SetResearchCamera() { SlideTo(kResearchX); }
  void SetNormalCamera() { SlideTo(kNormalX); }

 private:
  void SlideTo(float x);

  eng::Tween slide_;
};

}  // namespace game
