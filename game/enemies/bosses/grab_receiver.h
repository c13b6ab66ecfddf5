#pragma once
// What a boss's grab takes hold of: one receiver of the boss's kind on the player and on each
// enemy that can be grabbed (on its collider's object or below it). The player's receiver hands
// the grab to the hero's state machine; an enemy's turns the enemy toward the boss and tells its
// graph it is held. Either refuses when something on obstacleLayers stands between the victim and
// the hold point in front of the boss.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/hit_info.h"

namespace game {

class StateMachineController;

class GrabReceiver : public eng::Component {
  SF_TYPE(GrabReceiver)

  static constexpr float kLineLift = 1;  // the enemy's line starts this high; the hold point too

  eng::Ref<StateMachineController> player;  // set on the player's receiver only
  eng::LayerMask obstacleLayers;

  template <class V>
  void Fields(V& v) {
    v("player", player);
    v("obstacleLayers", obstacleLayers);
  }

  // True when the grab took.
  bool ReceiveGrab(Damageble& boss);

  // Where the victim is held: in front of the boss, at the hold distance, 1 m up.
  eng::Vec3 HoldPoint(const Damageble& boss) const;

 protected:
  virtual float HoldDistance() const = 0;
  // The held enemy's blackboard flag.
  virtual std::string_view HeldFlag() const = 0;
  virtual bool GrabPlayer(StateMachineController& fsm, const HitInfoPtr& hit) const = 0;
};

class ZedavOdiGrabReceiver final : public GrabReceiver {
  SF_TYPE(ZedavOdiGrabReceiver)
  static constexpr float kHoldDistance = 3.2f;

 protected:
  float HoldDistance() const override { return kHoldDistance; }
  std::string_view HeldFlag() const override { return "zedavOdiGrabbed"; }
  bool GrabPlayer(StateMachineController& fsm, const HitInfoPtr& hit) const override;
};

class ZavozGrabReceiver final : public GrabReceiver {
  SF_TYPE(ZavozGrabReceiver)
  static constexpr float kHoldDistance = 4;

 protected:
  float HoldDistance() const override { return kHoldDistance; }
  std::string_view HeldFlag() const override { return "zavozGrabbed"; }
  bool GrabPlayer(StateMachineController& fsm, const HitInfoPtr& hit) const override;
};

// A marker the cat's scenes carry; it has no behaviour.
class ZedavOdiGrab final : public eng::Component {
  SF_TYPE(ZedavOdiGrab)
};

}  // namespace game
