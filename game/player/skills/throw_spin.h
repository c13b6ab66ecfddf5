#pragma once
// The throw spin: the hero webs an object spawned beside him with both hands, whirls it around on
// a throw point that a second animation player swings, and hurls it at the locked-on enemy (or
// ten metres ahead without one). The thrown object flies on its own once released; what the stay
// started before the throw (the lines, the pending calls, the turns, the object itself) goes with
// the stay when another state takes over first.
#include "engine/anim/animation_player.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/tween/tween.h"
#include "game/player/states/player_state_base.h"
#include "game/player/web/hand_side.h"

namespace game {

class EnemyBase;
class Web;

class ThrowSpin : public PlayerStateBase {
  SF_TYPE(ThrowSpin)

  static constexpr float kSpawnSide = 8;  // m to the model's right
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kLeftWebDelay = 0.35f;  // after the right line
  static constexpr float kRotateDelay = 0.3f;
  static constexpr float kAimSeconds = 1.3f;
  static constexpr float kWhirlRate = 25;  // of the gap per second
  static constexpr float kFlightSeconds = 0.15f;
  static constexpr float kAimHeight = 0.3f;
  static constexpr float kMissDistance = 10;
  static constexpr float kDestroyDelay = 0.5f;
  static constexpr int kThrowDamage = 20;

  eng::Ref<eng::AnimationPlayer> throwPointAnimPlayer;
  eng::Ref<eng::Transform> trowPoint;
  eng::Ref<Web> webPrefab;
  eng::TemplateRef objectToThrowPrefab;
  eng::ClipTransition spinAnimation;
  eng::ClipTransition throwPointAnimation;
  eng::Ref<eng::GameObject> objectToThrow;
  bool throwed = false;
  bool grabbed = false;
  eng::Ref<Web> webR;
  eng::Ref<Web> webL;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("throwPointAnimPlayer", throwPointAnimPlayer);
    v("trowPoint", trowPoint);
    v("webPrefab", webPrefab);
    v("objectToThrowPrefab", objectToThrowPrefab);
    v("spinAnimation", spinAnimation);
    v("throwPointAnimation", throwPointAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void LateUpdateState() override;
  void ExitState() override;

  void Throw();
  void ShootWebL();
  void Rotate();

 private:
  void Grab();
  Web* ShootWeb(HandSide side);
  void DestroyWebs();
  void EndSpin();
  EnemyBase* PickTarget() const;
  eng::Transform* Source() const;

  eng::AnimState spin_;
  eng::Tween turn_;
  eng::Tween pointTurn_;
};

}  // namespace game
