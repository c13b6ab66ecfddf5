#pragma once
// Swimming: the hero sinks in, is drawn to just below the surface (the water volume's node) and
// swims where the stick and camera say. Leaving the water upward or reaching ground above the
// surface walks on; the swing button jumps out.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/tween/tween.h"
#include "game/player/states/player_state_base.h"
#include "game/player/states/water_entry_state.h"

namespace game {

class Swimming : public PlayerStateBase, public WaterEntryState {
  SF_TYPE(Swimming)

  static constexpr float kDrag = 5;
  static constexpr float kRollSpeed = 20;  // entering faster than this rolls in
  static constexpr float kSinkSpeed = 8;
  static constexpr float kEntryKeep = 0.2f;  // of the horizontal velocity
  static constexpr float kSettleDelay = 0.5f;
  static constexpr float kFloatDepth = 0.2f;  // below the surface
  static constexpr float kTurnSeconds = 0.5f;
  static constexpr float kGroundProbeRadius = 0.2f;
  static constexpr float kGroundProbeSlack = 2;

  float swimSpeed = 0;
  eng::LinearMixerTransition swimming;
  eng::ClipTransition swimRoll;
  eng::TemplateRef waterEffectPrefab;

  bool isStillOnWater = true;
  eng::Ref<eng::Transform> orientation;
  float horizontalInput = 0;
  float verticalInput = 0;
  bool jump = false;
  float playerHeight = 0;
  eng::LayerMask groundLayer;
  eng::LinearMixerState swimmingState;
  eng::Ref<eng::GameObject> waterEffect;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("swimSpeed", swimSpeed);
    v("swimming", swimming);
    v("swimRoll", swimRoll);
    v("waterEffectPrefab", waterEffectPrefab);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;
  void TriggerExit(eng::Collider& collider) override;

  virtual bool GroundCheck();
  virtual void SpeedControl();
  void GetInput();
  void Move();

 private:
  float Surface() const;
  void PlaySwimBlend();

  eng::Tween turn_;
};

}  // namespace game
