#pragma once
// A hit that throws the hero: the knock-down and the death. Both push the hero away from a point
// 1 m above the attacker, turn the model toward the attacker and pull it down harder than usual
// while it lies there.
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "game/player/states/hit_reaction_state.h"

namespace game {

class ThrownReaction : public HitReactionState {
  SF_TYPE(ThrownReaction)

  static constexpr float kThrowStrength = 40;
  static constexpr float kDownDrag = 5;
  static constexpr float kTurnRate = 10;  // of the gap per second

  template <class V>
  void Fields(V& v) {
    HitReactionState::Fields(v);
  }

  void SetHitInfo(HitInfoPtr hit) { hitInfo = std::move(hit); }
  void UpdateState() override;
  void FixedUpdateState() override;
  virtual void ApplyGravity();

  const eng::Quat& facing() const { return rotation; }

 protected:
  // Still, dragged, thrown, input off, off the others' physics, facing fixed.
  void Throw();
  // Input back and the hero back among the others.
  void GetUp();

  float gravity = 80;  // m/s² along minus the state's up while down
  eng::Quat rotation;
};

}  // namespace game
