#pragma once
// Water skating: a hero who hits water fast with the skate skill skims its surface, steered by
// the stick and camera, slowing down until he sinks into a swim. As any locomotion it looks for
// zip targets, so the zip button carries him off the water. Jump (the swing button) leaps
// off, dodge spins aside, a speed zone fires him on, ground lands him, a wall starts a climb.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "engine/physics/layer_mask.h"
#include "game/player/states/locomotion.h"
#include "game/player/states/water_entry_state.h"

namespace game {

class WaterSkate : public Locomotion, public WaterEntryState {
  SF_TYPE(WaterSkate)

  static constexpr float kSpinSpeed = 30;     // entering this fast starts with a spin
  static constexpr float kSpeedDecay = 7.5f;  // of the cap, per second
  static constexpr float kRideHeight = 1.1f;  // above the surface
  static constexpr float kSinkSpeed = 5;
  static constexpr float kSinkAfter = 2;     // seconds in the state
  static constexpr float kHintAfter = 0.8f;  // seconds before the tutorial hint shows
  static constexpr float kDodgeImpulse = 10;
  static constexpr float kSpeedZoneImpulse = 40;
  static constexpr float kSpeedZoneCap = 70;
  static constexpr float kPushShare = 0.25f;
  static constexpr float kGroundProbeRadius = 0.2f;
  static constexpr float kGroundProbeSlack = 1;

  eng::ClipTransition skateStartAnim;
  eng::ClipTransition skateSpinAnim;
  eng::LinearMixerTransition skateLoopAnim;
  eng::TemplateRef waterEffectPrefab;

  float maxOffGroundVelocity = 0;
  bool swing = false;
  bool special = false;
  bool glide = false;
  bool dodge = false;
  eng::LinearMixerState skateLoopState;
  eng::Ref<eng::GameObject> waterEffect1;
  eng::Ref<eng::GameObject> waterEffect2;

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("skateStartAnim", skateStartAnim);
    v("skateSpinAnim", skateSpinAnim);
    v("skateLoopAnim", skateLoopAnim);
    v("waterEffectPrefab", waterEffectPrefab);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  void CollisionEnter(const eng::Collision& collision) override;
  void TriggerEnter(eng::Collider& collider) override;

  void GetInput() override;
  // No gravity while skating: the surface holds the hero.
  void ApplyGravity() override {}
  void Move(eng::Transform& player) override;
  bool GroundCheck() override;
  void SpeedControl() override;
  // The skate's own push turns the model.
  void RotateModel(eng::Transform& model) override { (void)model; }

 private:
  // A one-shot clip whose end goes on skating with the loop blend.
  void PlayThenLoop(const eng::ClipTransition& clip);
  void PlayLoop();
  void HoldOnSurface(float dt);
  void Lean(float dt);
  eng::Vec3 SteerDirection() const;
  void FeetSpray(bool on);
};

}  // namespace game
