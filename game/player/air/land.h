#pragma once
// The landing: a landing clip, an optional recover clip, a forward push while it plays, then the
// combat hub's low idle. Loses the ground: the fall.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/states/locomotion.h"

namespace game {

class Land : public Locomotion {
  SF_TYPE(Land)

  static constexpr float kRestDragFactor = 3;  // drag multiplier with the stick at rest

  float groundDrag = 0;
  eng::ClipTransition landToRunAnimation;
  eng::ClipTransition recoverAnimation;  // no clip: none
  bool lockMovement = false;             // the push is off during the recover clip

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("groundDrag", groundDrag);
    v("landToRunAnimation", landToRunAnimation);
    v("recoverAnimation", recoverAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void GetInput() override;
  void Move(eng::Transform& player) override;

 private:
  void LandEnd();
  void ChangeToWalkState();
  void ApplyDrag();
  bool StickAtRest() const;
};

}  // namespace game
