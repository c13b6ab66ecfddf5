#pragma once
// A cash pickup in the city: running through it pays its cash once. A reusable one hides and
// comes back after its cooldown (game time); a one-time one (an enemy's drop) goes.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class CashItemWorld : public eng::Component {
  SF_TYPE(CashItemWorld)

  int cashAmount = 0;
  bool oneTime = false;
  eng::Ref<eng::GameObject> visual;
  float cooldown = 0;
  float cooldownTimer = 0;
  bool collected = false;

  template <class V>
  void Fields(V& v) {
    v("cashAmount", cashAmount);
    v("oneTime", oneTime);
    v("visual", visual);
    v("cooldown", cooldown);
    v("cooldownTimer", cooldownTimer);
    v("collected", collected);
  }

  void OnTriggerEnter(eng::Collider& other) override;
  void Update() override;
};

}  // namespace game
