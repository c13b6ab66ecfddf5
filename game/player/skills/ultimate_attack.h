#pragma once
// The cinematic finisher: it spends the whole focus meter, turns and dashes the hero at the target,
// webs both hands to it, slows time for a second, and strikes each enemy in its volumes once
// between the clip's StartHitCheck and EndHitCheck. Input stays blocked until 0.3 s after it
// ends. The slow motion, the turn and the dash belong to the stay: leaving early cancels them and
// puts the time scale back, so a death's own slow motion is never overridden later.
#include <cstddef>
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "game/player/evade/skill_state_base.h"
#include "game/player/web/hand_side.h"

namespace eng {
class Collider;
}

namespace game {

class Damageble;
class EnemyBase;
class ZippingRope;

class UltimateAttack : public SkillStateBase {
  SF_TYPE(UltimateAttack)

  static constexpr float kSlowAfter = 0.7f;  // game seconds into the move
  static constexpr float kSlowScale = 0.2f;
  static constexpr float kSlowSeconds = 1;  // real seconds
  static constexpr float kDashReach = 8;
  static constexpr float kDashSeconds = 0.1f;  // real seconds
  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kUnlockDelay = 0.3f;
  static constexpr float kZipFov = 70;
  static constexpr float kRopeAhead = 10;
  static constexpr std::size_t kExpectedVictims = 16;  // room reserved so a strike never allocates

  bool canCombo = false;
  eng::Ref<eng::GameObject> cinemaCam;
  eng::Ref<ZippingRope> zippingRopePrefab;  // the shown model's normal web, taken at entry
  std::vector<eng::Vec3> motions;           // per physics step, in the model's yaw frame
  eng::ClipTransition skillAnimation;
  int motionIndex = 0;
  eng::Ref<EnemyBase> target;
  eng::Ref<ZippingRope> zipLeft;
  eng::Ref<ZippingRope> zipRight;
  bool doHitCheck = false;
  std::vector<eng::Ref<Damageble>> enemiesHitThisAttack;

  template <class V>
  void Fields(V& v) {
    SkillStateBase::Fields(v);
    v("cinemaCam", cinemaCam);
    v("motions", motions);
    v("skillAnimation", skillAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void ExitState() override;

  // Clip events.
  void CanCombo() override { canCombo = true; }
  void Zip() override;
  void HitCheck(int knockBackType) override;
  void StartHitCheck() { doHitCheck = true; }
  void EndHitCheck() { doHitCheck = false; }
  void StartEffect();
  void PlayEffectSound();
  void UnlockInput();

  bool slowMotionRunning() const;
  bool dashing() const { return dash_.IsActive(); }

 private:
  void FaceTarget();
  void DashToEnemy();
  void BindEvents(eng::AnimState& clip);
  ZippingRope* ShootRope(HandSide side, const eng::Vec3& point);
  eng::Routine SlowMotion();
  void EndSlowMotionEarly();
  void DestroyRopes();

  eng::Tween turn_;
  eng::Tween dash_;
  eng::RoutineHandle slowMotion_;
  bool timeSlowed_ = false;
  std::vector<eng::Collider*> found_;
};

}  // namespace game
