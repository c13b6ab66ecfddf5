#pragma once
// The delivery run's trigger points: the start point, where the hero picks the cargo up, and a
// drop-off point, where its customer takes it. Each reacts to the hero once.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class ShippingMission;

class ShippingMissionStartPoint : public eng::Component {
  SF_TYPE(ShippingMissionStartPoint)

  eng::Ref<ShippingMission> shippingMission;
  eng::Ref<eng::GameObject> box;  // the cargo, shown until it is picked up
  bool triggered = false;

  template <class V>
  void Fields(V& v) {
    v("shippingMission", shippingMission);
    v("box", box);
  }

  void OnEnable() override { triggered = false; }
  void OnTriggerEnter(eng::Collider& other) override;
};

class ShippingMissionEndPoint : public eng::Component {
  SF_TYPE(ShippingMissionEndPoint)

  static constexpr float kHideDelay = 3;  // game seconds

  eng::Ref<ShippingMission> shippingMission;
  bool reached = false;

  template <class V>
  void Fields(V& v) {
    v("shippingMission", shippingMission);
  }

  void OnTriggerEnter(eng::Collider& other) override;
  void SetActiveFalse();
};

}  // namespace game
