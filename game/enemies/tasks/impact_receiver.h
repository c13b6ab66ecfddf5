#pragma once
// The decaying horizontal push of a staggered enemy: pushes add up, move the body while they are
// strong enough and fade on their own each physics step. A body without a character controller is
// pushed over the walkable ground and stops at its edge.
#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"

namespace game {

class ImpactReceiver : public eng::Component {
  SF_TYPE(ImpactReceiver)

  static constexpr float kMoveThreshold = 0.2f;  // m/s: weaker pushes no longer move the body
  static constexpr float kDecay = 5;             // per second, toward zero

  float mass = 1;
  eng::Vec3 impact;  // the push velocity, m/s

  template <class V>
  void Fields(V& v) {
    v("mass", mass);
  }

  void AddImpact(const eng::Vec3& direction, float force);
  void FixedUpdate() override;

 private:
  void Slide(const eng::Vec3& motion);
};

}  // namespace game
