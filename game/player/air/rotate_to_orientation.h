#pragma once
// Keeps its node turned away from where the hero is heading: against his velocity while he moves
// faster than 1 m/s, against his model's facing while he is nearly still, easing there at three
// times the frame time. Placed in a scene; nothing calls it.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace eng {
class Rigidbody;
}  // namespace eng

namespace game {

class RotateToOrientation : public eng::Component {
  SF_TYPE(RotateToOrientation)

  static constexpr float kMovingSpeed = 1;
  static constexpr float kTurnRate = 3;

  eng::Ref<eng::Rigidbody> playerRB;

  template <class V>
  void Fields(V& v) {
    v("playerRB", playerRB);
  }

  void Start() override;
  void Update() override;
};

}  // namespace game
