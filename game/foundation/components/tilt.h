#pragma once
// Leans its object into the joystick's sideways push (up to 50 degrees of roll), easing there in
// game time; with the stick let go it eases back upright.
#include "engine/core/component.h"
#include "engine/data/register_type.h"

namespace game {

class Tilt : public eng::Component {
  SF_TYPE(Tilt)

  static constexpr float kRollPerInput = 50;
  static constexpr float kEaseRate = 3;

  float targetRotationZ() const { return targetRotationZ_; }

  void Update() override;

 private:
  float targetRotationZ_ = 0;
};

}  // namespace game
