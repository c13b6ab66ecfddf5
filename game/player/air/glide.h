#pragma once
// The wing gadget's flight: along the camera, slightly nose-down, at the speed the glider's level
// sets. Climbing trades speed away, speed above the level's bleeds off slowly, below it the glider
// accelerates back up. The stick banks; speed zones boost and roll. No lift: gravity always acts,
// and the cap and the thrust keep the glider going.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/anim/linear_mixer_transition.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget.h"
#include "game/player/air/air_buttons.h"
#include "game/player/states/locomotion.h"

namespace game {

class Glide : public Locomotion {
  SF_TYPE(Glide)

  static constexpr float kMinEntrySink = -5;   // the glider starts sinking at least this fast
  static constexpr float kClimbing = 3;        // vertical speed above which the cap is traded
  static constexpr float kOverspeedBleed = 2;  // per second above the level's speed
  static constexpr float kGrowth = 200;        // the cap grows by this / cap per second
  static constexpr float kNoseDown = 0.08f;
  static constexpr float kMinSpeed = 15;     // slower than this after kSettle: the slow fall
  static constexpr float kSettle = 2;        // seconds before the dive and the slow fall
  static constexpr float kHintAfter = 0.8f;  // seconds before the tutorial hint shows
  static constexpr float kDodgeImpulse = 10;
  static constexpr float kZoneImpulse = 40;
  static constexpr float kBlendRate = 5;

  float airControl = 0;
  float maxOffGroundVelocity = 0;  // cap of the whole velocity
  eng::Ref<eng::Transform> modelsLocal;
  Gadget* glideGadgetData = nullptr;
  float swingMaxHeight = 50;
  AirButtons buttons;
  eng::ClipTransition glideStartAnim;
  eng::LinearMixerTransition glideLoopAnim;  // blended by the turn angle in degrees
  eng::ClipTransition glideRollAnimL;
  eng::ClipTransition glideRollAnimR;
  eng::LinearMixerState glideLoopState;
  bool leftRoll = true;

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("airControl", airControl);
    v("modelsLocal", modelsLocal);
    v("glideGadgetData", glideGadgetData);
    v("swingMaxHeight", swingMaxHeight);
    v("glideStartAnim", glideStartAnim);
    v("glideLoopAnim", glideLoopAnim);
    v("glideRollAnimL", glideRollAnimL);
    v("glideRollAnimR", glideRollAnimR);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;
  void UpdateState() override;
  void RotateModel(eng::Transform& model) override { (void)model; }
  void CollisionEnter(const eng::Collision& collision) override;
  void TriggerEnter(eng::Collider& collider) override;
  void ApplyGravity() override;
  void Move(eng::Transform& player) override;
  bool GroundCheck() override;
  void GetInput() override;
  void SpeedControl() override;

  // The glider level's speed; null without a row for the level (not owned).
  const GadgetLevelConfig* LevelRow() const;
  // One physics step of the cap: traded while climbing (never below 0), bled above the level's
  // speed, grown below it.
  static float NextCap(float cap, float verticalSpeed, float levelSpeed, float dt);

 private:
  void PlayLoop();
  void BlendTurn();
  void Rules();
  void Wing(const char* operation, bool withArg);
  float LevelSpeed() const;
};

}  // namespace game
