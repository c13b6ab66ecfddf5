#pragma once
// The wall climb: a strong force holds the hero to the wall, the stick climbs the way the camera
// looks (mapped onto the wall) or moves along it, never downward. The hero leaves by a wall
// jump, by reaching walkable ground, or by losing the wall. The state that touched the wall
// writes the direction into it (StateMachineController::customVectorForClimb) before entering.
#include "engine/anim/anim_state.h"
#include "engine/anim/mixer_transition_2d.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "game/player/states/player_state_base.h"

namespace game {

class Climb : public PlayerStateBase {
  SF_TYPE(Climb)

  static constexpr float kWallPress = 100;
  static constexpr float kStillDrag = 20;
  static constexpr float kMovingDrag = 5;
  static constexpr float kWallProbeBack = 2;
  static constexpr float kWallProbeLength = 4;
  static constexpr float kSideProbeLength = 1;
  static constexpr float kTopOutTimeout = 0.5f;
  static constexpr float kGroundProbeRadius = 0.2f;
  static constexpr float kGroundProbeSlack = 2;
  static constexpr float kMaxGroundAngle = 45;

  float moveSpeed = 0;
  eng::MixerTransition2D climb4DAnimation;

  eng::Vec3 customGravity;  // into the wall
  bool grounded = false;
  bool jump = false;
  eng::MixerState2D climbAnimationState;
  float horizontalInput = 0;
  float verticalInput = 0;
  eng::Vec3 moveDirection;
  eng::Quat modelRotation;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  eng::LayerMask climbableLayer;
  eng::Ref<eng::Transform> orientation;
  eng::Vec2 mixerParam;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("moveSpeed", moveSpeed);
    v("climb4DAnimation", climb4DAnimation);
  }

  void Awake() override;
  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;

  virtual void AppyGravity();
  virtual void ApplyDrag();
  virtual void GetInput();
  virtual void Move();
  virtual void RotateModel(eng::Transform& m);

  void CalcModelRotation();
  void Animate();
  bool StillOnWall();
  bool GroundCheck();
  // The movement the stick asks for on the wall, downward part dropped.
  eng::Vec3 ClimbDirection() const;
};

}  // namespace game
