#pragma once
// A short web-pull burst in mid-air, from the dodge button while falling or diving. Clip events
// shoot a web from a hand to where the camera looks (ShootWebL, ShootWebR) and pull the hero along
// the camera's flat forward with one strong impulse (Pull); the clip's end falls. No gravity, no
// steering; the zip search and the zip button stay live.
#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/tween/tween.h"
#include "game/player/states/locomotion.h"
#include "game/player/states/required_list.h"
#include "game/player/web/hand_side.h"

namespace game {

class Web;

class AirZip : public Locomotion {
  SF_TYPE(AirZip)

  static constexpr float kPullImpulse = 150;
  static constexpr float kPullDrag = 2;
  static constexpr float kTurnTime = 0.2f;
  static constexpr float kShotReach = 50000;
  static constexpr float kShotSpread = 0.05f;

  eng::TemplateRef zipPosPrefab;     // the marker at the web's end
  eng::Ref<Web> webPrefab;           // the shown model's sling-shot web, taken at entry
  eng::Ref<Web> web;                 // the last shot's line
  eng::Ref<eng::GameObject> zipPos;  // the last shot's marker
  RequiredList<eng::ClipTransition> anims;
  bool glide = false;

  template <class V>
  void Fields(V& v) {
    Locomotion::Fields(v);
    v("zipPosPrefab", zipPosPrefab);
    v("anims", anims);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override {}
  void CollisionEnter(const eng::Collision& collision) override;
  void ExitState() override;
  void GetInput() override;

  void ShootWebL();
  void ShootWebR();
  void Pull();

 private:
  void Shoot(float viewportX, HandSide side);
  void RemoveWeb();
  void TurnToCamera();

  eng::Tween turn_;
};

}  // namespace game
