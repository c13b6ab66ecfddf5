#pragma once
// The jump off a climbed wall: stopped, pushed up and out of the wall, the model keeping its wall
// facing, and the fall once the hero sinks. Contacts are ignored for the first 0.5 s.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/air/air_state.h"
#include "game/player/states/handover_targets.h"

namespace game {

class WallJump : public AirState, public IWallDirectionTarget {
  SF_TYPE(WallJump)

  static constexpr float kIgnoreContacts = 0.5f;  // seconds

  float jumpForce = 0;
  float jumpOutwardForce = 0;
  eng::Vec3 customGravity;  // into the wall; the climb sets it before entering
  bool attack = false;
  eng::ClipTransition jumpAnimation;

  template <class V>
  void Fields(V& v) {
    AirState::Fields(v);
    v("jumpForce", jumpForce);
    v("jumpOutwardForce", jumpOutwardForce);
    v("jumpAnimation", jumpAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void GetInput() override;
  void RotateModel(eng::Transform& model) override { (void)model; }
  void SetWallDirection(const eng::Vec3& intoWall) override { customGravity = intoWall; }

 protected:
  bool CatchesWalls() const override { return elapsedTime >= kIgnoreContacts; }
};

}  // namespace game
