#pragma once
// Standing. Each frame the buttons are tried in a fixed order; the first that applies hands
// over. An idle may hold the hero in place without gravity (kinematicStay), and may turn the
// hero round when the camera looks the other way (autoRotate).
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/tween/tween.h"
#include "game/player/ground/ground_state.h"

namespace game {

class Idle : public GroundState {
  SF_TYPE(Idle)

  static constexpr float kCornerJumpHeight = 90;  // above this a drop ahead is a corner jump
  static constexpr float kCornerJumpImpulse = 70;
  static constexpr float kTurnAroundAngle = 170;  // degrees between model and camera
  static constexpr float kTurnSeconds = 0.4f;
  static constexpr float kShoulderOffset = -0.65f;
  static constexpr float kCameraSlerpSpeed = 2;
  static constexpr float kDefaultCameraSlerpSpeed = 5;

  bool autoRotate = false;
  bool kinematicStay = false;
  eng::ClipTransition idleAnim;

  template <class V>
  void Fields(V& v) {
    GroundState::Fields(v);
    v("autoRotate", autoRotate);
    v("kinematicStay", kinematicStay);
    v("idleAnim", idleAnim);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void ApplyGravity() override;
  void OnDestroy() override;

  bool rotating() const { return rotating_; }

 private:
  void HandOver();
  void TurnToCamera();

  bool rotating_ = false;
  eng::Tween turn_;
};

}  // namespace game
