#pragma once
// Base of every hero attack state: the combo steps, the leap and zip attacks, the counter and the
// skill states. It holds what they share: the strike (hit volumes, damage roll, knock-back rule,
// combo count, haptic, camera shake), the combo advance, the end step, the slow motion of a
// cinematic strike, and the clip events that drive them.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/player/damage/hit_info.h"
#include "game/player/states/player_state_base.h"

namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace game {

class CombatManager;
class CombatTargetFinder;
class Damageble;
class EnemyBase;

enum class StrikeHaptic : std::uint8_t { None, Medium, Heavy };

// How one member of the attack family strikes; the defaults are the combo step's.
struct StrikeRules {
  bool lowerOffTarget = true;  // victims other than the recorded target get one kind less
  bool missSound = true;       // an empty strike plays the miss sound
  bool cameraShake = false;
  StrikeHaptic haptic = StrikeHaptic::Medium;
  int fixedDamage = -1;  // at 0 or above: this damage instead of the roll
};

class Attack : public PlayerStateBase {
  SF_TYPE(Attack)

  static constexpr float kCinemaTimeScale = 0.4f;
  static constexpr float kCinemaBlend = 0.1f;
  static constexpr float kDefaultBlend = 1;
  static constexpr float kShakeIntensity = 5;
  static constexpr float kShakeDuration = 0.02f;
  static constexpr float kTurnRate = 10;  // of the gap per second

  float damageMultiplier = 1;
  float knockBackForce = 1;
  bool enableAttackMotion = false;
  float maxReach = 0;
  bool triggerCinemaCam = false;
  eng::Ref<CombatManager> combatManager;
  eng::Ref<eng::Transform> orientation;
  bool grounded = false;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("damageMultiplier", damageMultiplier);
    v("knockBackForce", knockBackForce);
    v("enableAttackMotion", enableAttackMotion);
    v("maxReach", maxReach);
    v("triggerCinemaCam", triggerCinemaCam);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;
  bool GroundCheck();

  // Clip events.
  virtual void CanCombo() {}
  virtual void HitCheck(int knockBackType) { (void)knockBackType; }
  virtual void Zip() {}
  virtual void MoveTowardEnemyEvent() {}
  void SetInterruption(bool canBeInterrupted) { (void)canBeInterrupted; }

  // The kind a victim gets: one less off the target when the rule says so, and never below
  // Slight once lowered (an off-target None would otherwise be no kind at all).
  static KnockBackType StrikeKind(int eventKind, bool isTarget, bool lowerOffTarget);

  EnemyBase* recordedTarget() const;
  bool hitTriggered() const { return hitTriggered_; }
  const eng::AnimState& clipState() const { return clip_; }

 protected:
  // Strikes everyone in the hit volumes; returns how many entries they found.
  int Strike(int knockBackType, const StrikeRules& rules);
  // What the last strike's hit volumes found, a collider touching two of them twice.
  const std::vector<eng::Collider*>& struckColliders() const { return hits_; }
  // Haptic, combo count and shake of a strike that touched something.
  void AfterStrike(const StrikeRules& rules);
  // Plays the clip with the clip events bound to this state and the end step as its end.
  eng::AnimState PlayClip(const eng::ClipTransition& transition);
  // The clip's end: index to 0, target dropped, time-out restarted, into an idle state.
  virtual void OnClipEnd();
  void EndInIdle(bool low);
  // Next step of the combo (or the first of a new list past the last).
  void AdvanceCombo(bool increaseIndex);
  // The dodge exit: a dodge after the strike moves the index on, so a counter continues.
  void DodgeOut();
  void BeginSlowMotion();
  void EndSlowMotion();
  // The flat look rotation of the model at the target, or its own rotation without one (or with
  // a switched one when switching is not allowed).
  eng::Quat FlatLookAtTarget(bool allowSwitchTarget) const;
  void TurnModelToward(const eng::Quat& rotation);
  CombatTargetFinder* Finder() const;
  EnemyBase* FindTarget() const;
  // A target to follow: the live one, unless it replaced the recorded one and that is not allowed.
  EnemyBase* FollowedTarget(bool allowSwitchTarget) const;
  eng::Vec3 RootPosition() const;
  static eng::Vec3 SafeNormalized(const eng::Vec3& v);
  eng::Transform* ModelTransform() const { return model.Get(); }
  // A hit record of this attack's own, reused once its victim has let go of it.
  HitInfoPtr NextHit(eng::Transform* source, eng::Transform* target, int damage,
                     KnockBackType kind) {
    return hitRecords_.Next(source, target, damage, kind);
  }

  eng::Ref<EnemyBase> target_;
  bool hitTriggered_ = false;
  eng::AnimState clip_;

 private:
  bool slowMotion_ = false;  // this stay set the cinematic time scale and has not restored it
  std::vector<eng::Collider*> hits_;
  std::vector<eng::Ref<Damageble>> victims_;
  HitRecords<8> hitRecords_;  // one blow may land on several
};

}  // namespace game
