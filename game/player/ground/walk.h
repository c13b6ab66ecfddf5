#pragma once
// Running. Moves relative to the camera, steps up low ledges, climbs a wall it runs into head on,
// and brakes into the sprint stop when the stick is let go at speed. There is no way back to
// standing from here: at rest the running blend shows the standing pose.
#include "engine/anim/anim_state.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/anim/mixer_transition_2d.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/tween/tween.h"
#include "game/player/ground/ground_state.h"

namespace game {

class Walk : public GroundState {
  SF_TYPE(Walk)

  static constexpr float kCornerJumpHeight = 100;
  static constexpr float kFarProbeAhead = 15;
  static constexpr float kClimbProbe = 1.4f;  // metres ahead a wall is climbed
  static constexpr float kClimbMaxLean = 1;   // degrees off vertical a climbable wall may be
  static constexpr float kClimbLift = 1;      // metres the hero is lifted onto the wall
  static constexpr float kClimbLiftSeconds = 0.05f;
  static constexpr float kSprintStopShare = 0.5f;  // of moveSpeed, above which letting go brakes
  static constexpr float kPullBack = -0.3f;
  static constexpr float kPullBackSlerpSpeed = 8;
  static constexpr float kPinnedDrag = 1000;  // holds the hero still on slopes at rest
  static constexpr float kRestSlack = 0.1f;
  static constexpr float kFeetProbe = 0.3f;
  static constexpr float kStepProbe = 0.4f;
  static constexpr float kStepUp = 0.2f;
  static constexpr float kLevelAngle = 1;  // degrees: steps are taken on level ground only
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kSpeedBlendRate = 10;
  static constexpr float kAngleBlendRate = 30;
  static constexpr float kSeamAngle = 175;  // beyond, the heading is not smoothed
  static constexpr float kCameraSlerpSpeed = 1;
  static constexpr float kDefaultCameraSlerpSpeed = 5;

  float groundDrag = 0;
  eng::Ref<eng::Transform> feetRaycastPoint;
  eng::Ref<eng::Transform> stepRaycastPoint;
  eng::LinearMixerTransition walkingBlendTree;
  eng::MixerTransition2D walk4D;  // speed by heading

  template <class V>
  void Fields(V& v) {
    GroundState::Fields(v);
    v("groundDrag", groundDrag);
    v("feetRaycastPoint", feetRaycastPoint);
    v("stepRaycastPoint", stepRaycastPoint);
    v("walkingBlendTree", walkingBlendTree);
    v("walk4D", walk4D);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void Move(eng::Transform& player) override;
  void Animate() override;
  void RotateModel(eng::Transform& model) override { (void)model; }
  void CalcModelRotation(eng::Transform& model) override;
  void OnDestroy() override;
  void ApplyDrag();

  bool isStepping() const { return isStepping_; }
  const eng::MixerState2D& walkingAnimationState() const { return walkingAnimationState_; }

 private:
  void HandOver();
  void Swing();
  void TryClimb();
  bool StepUp();

  eng::MixerState2D walkingAnimationState_;
  eng::LayerMask climbableLayer_;
  bool isStepping_ = false;
  eng::Tween turn_;
  // One lift onto a wall per stay: it ends in the climb, and only while still running.
  eng::Tween climbLift_;
  bool climbing_ = false;
};

}  // namespace game
