#pragma once
// Spinning props: Rotate turns about its own up axis in real time (it keeps turning while the game
// is paused); RotateUI is a clockwise UI spinner in game time (it stops with the game).
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Rotate : public eng::Component {
  SF_TYPE(Rotate)

  float rate = 30;  // degrees per second

  template <class V>
  void Fields(V& v) {
    v("rate", rate);
  }

  void Update() override;
};

class RotateUI : public eng::Component {
  SF_TYPE(RotateUI)

  static constexpr float kDegreesPerSecond = -90;

  void Update() override;
};

}  // namespace game
