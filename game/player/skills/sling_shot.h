#pragma once
// The slingshot skill: two web lines shot at points ahead of the camera, a pull back on them, a
// launch forward and up, a flight and then the dive. Before the launch a swing press cancels it
// into a jump; during launch and flight the glide gadget, a paid swing or a near-vertical
// climbable wall take over. The launch turns hero-against-props collisions off until the flight
// ends (see PropsCollisionGuard); a slingshot left before its launch leaves them on.
#include <cstdint>

#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/tween/tween.h"
#include "game/player/evade/skill_state_base.h"
#include "game/player/web/hand_side.h"

namespace game {

class Web;

class SlingShot : public SkillStateBase {
  SF_TYPE(SlingShot)

  enum class SlingShotPhase : std::uint8_t { Start = 0, Hold = 1, Launch = 2, Fly = 3 };

  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kShotReach = 50000;
  static constexpr float kForwardPush = 24;
  static constexpr float kUpPush = 10;
  static constexpr float kPushScale = 8;
  static constexpr float kFlightDrag = 0.8f;
  static constexpr float kDragRate = 20;   // of the gap per second
  static constexpr float kClimbSlack = 1;  // degrees from vertical a wall may lean

  eng::ClipTransition slingShotAnimStart;
  eng::ClipTransition slingShotAnimHold;
  eng::ClipTransition slingShotAnimLaunch;
  eng::ClipTransition slingShotAnimFly;
  float gravity = 0;
  eng::TemplateRef zipPosPrefab;
  eng::Ref<Web> webPrefab;  // the shown model's sling-shot web, taken at entry
  eng::Ref<Web> webL;
  eng::Ref<Web> webR;
  eng::Ref<eng::GameObject> zipPosL;
  eng::Ref<eng::GameObject> zipPosR;
  bool swing = false;
  bool glide = false;
  SlingShotPhase phase = SlingShotPhase::Start;

  template <class V>
  void Fields(V& v) {
    SkillStateBase::Fields(v);
    v("slingShotAnimStart", slingShotAnimStart);
    v("slingShotAnimHold", slingShotAnimHold);
    v("slingShotAnimLaunch", slingShotAnimLaunch);
    v("slingShotAnimFly", slingShotAnimFly);
    v("gravity", gravity);
    v("zipPosPrefab", zipPosPrefab);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void CollisionEnter(const eng::Collision& collision) override;
  void ExitState() override;

  virtual void ApplyGravity();
  void Launch();
  // Clip events.
  void ShootWebL();
  void ShootWebR();

  bool launched() const { return launched_; }

 protected:
  void OnClipEnd() override;

 private:
  void Shoot(HandSide side, float viewportX);
  void DestroyWebs();
  void Play(const eng::ClipTransition& clip);
  void SetRootMotion(bool on);
  bool Airborne() const { return phase == SlingShotPhase::Launch || phase == SlingShotPhase::Fly; }
  bool TakeOver();

  eng::Tween turn_;
  bool launched_ = false;
  bool rootMotion_ = false;
};

}  // namespace game
