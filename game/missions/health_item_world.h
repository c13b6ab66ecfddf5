#pragma once
// A health pickup in the city: the hero touching it is healed by healthAmount; then it hides and
// cools down for `cooldown` seconds of game time before it can be taken again. Its visual also
// hides while the main camera does not see it, and comes back when seen unless it is cooling
// down.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class HealthItemWorld : public eng::Component {
  SF_TYPE(HealthItemWorld)

  static constexpr const char* kPlayerTag = "Player";

  int healthAmount = 50;
  eng::Ref<eng::GameObject> visual;
  float cooldown = 30;  // game seconds
  float cooldownTimer = 0;
  bool collected = false;

  template <class V>
  void Fields(V& v) {
    v("healthAmount", healthAmount);
    v("visual", visual);
    v("cooldown", cooldown, eng::FieldFlag::NonNegative);
  }

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnBecameVisible() override;
  void OnBecameInvisible() override;

 private:
  void ShowVisual(bool on);

  bool culled_ = false;
};

}  // namespace game
