#pragma once
// The enemy base: a Damageble that decides its own blocking, knock-back and death, locks onto a
// target of another faction, announces its attacks to it and misses when the target dodges.
// Enemies of every kind derive from it; a brain component beside it decides when to move and
// strike.
#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/enemies/enemy_blackboard.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/hit_info.h"

namespace game {

class EnemyBase : public Damageble {
  SF_TYPE(EnemyBase)

  static constexpr float kTurnToAttackerRange = 10;
  static constexpr float kNumberHeight = 0.5f;
  static constexpr float kDodgedAttackCooldown = 1.3f;
  static constexpr int kDodgedFrames = 2;
  static constexpr int kHitSoundOdds = 3;  // one hit in this many plays a sound

  bool canBeTarget = true;
  float radius = 0.5f;
  bool isHeavy = false;       // cannot be staggered; a Strong hit plays as Medium
  bool canBeStaggered = true;  // false: only Strong, Webbed and Electrocuted react
  bool isBlocking = false;
  bool resetAttackCooldownWhenDodge = true;
  eng::Vec3 chestOffset{0, 1.2f, 0};
  eng::Ref<Damageble> target;
  EnemyBlackboard blackboard;
  eng::Vec3 startPosition;
  // The reaction to play, with the kind after the enemy's own filter (None: no reaction).
  eng::Event<KnockBackType> reacted;

  template <class V>
  void Fields(V& v) {
    Damageble::Fields(v);
    v("canBeTarget", canBeTarget);
    v("radius", radius);
    v("isHeavy", isHeavy);
    v("canBeStaggered", canBeStaggered);
    v("isBlocking", isBlocking);
    v("resetAttackCooldownWhenDodge", resetAttackCooldownWhenDodge);
    v("chestOffset", chestOffset);
  }

  void OnAwake() override;
  void OnStart() override;
  virtual void InitiateEnemy() {}
  void OnDead() override;
  void Update() override;
  void OnDestroy() override;

  bool Hit(const HitInfoPtr& hitInfo) override;
  // The target's dodge notice: the pending strike misses and the announcement is withdrawn.
  void TargetDodged(Damageble& actor);
  void SetTarget(Damageble* newTarget);
  void DropTarget() { SetTarget(nullptr); }

  // The attack road: announce, then resolve (a hit unless the target dodged meanwhile), then end.
  void BeginAttack();
  // True when the strike landed on the target.
  bool ResolveStrike(KnockBackType kind);
  void EndAttack();
  bool attackPending() const { return attackPending_; }
  bool IsDead() const;

  static KnockBackType FilterKnockBack(KnockBackType kind, bool heavy, bool staggerable);

 private:
  static void RelayDodge(Damageble& actor);
  static std::vector<eng::Ref<EnemyBase>>& Live();
  void TurnToAttacker(const HitInfo& hit);
  void ShowHitEffects(const HitInfo& hit, bool blocked);
  void Die(HitInfo& hit);

  HitRecords<4> strikeRecords_;
  bool attackPending_ = false;
  bool strikeMissed_ = false;
  bool announced_ = false;
};

}  // namespace game
