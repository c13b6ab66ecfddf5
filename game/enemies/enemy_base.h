#pragma once
// The enemy base: a Damageble that decides its own blocking, knock-back and death, locks onto a
// target of another faction, announces its attacks to it and misses when the target dodges.
// Enemies of every kind derive from it; the behaviour graph of the tree owner beside it decides
// when to move and strike.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/bt/bt_value.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "engine/ui/text.h"
#include "game/enemies/enemy_blackboard.h"
#include "game/player/damage/damageble.h"
#include "game/player/damage/hit_info.h"

// The hit record, as behaviour graphs name the type of their "hitInfo" variable.
SF_BT_RECORD_NAME(game::HitInfo, "Game.HitInfo");

namespace eng::bt {
class Blackboard;
class BehaviourTreeOwner;
}  // namespace eng::bt

namespace game {

class EnemyBase : public Damageble {
  SF_TYPE(EnemyBase)

  static constexpr float kTurnToAttackerRange = 10;  // attackers nearer than this draw its eye
  static constexpr int kRetargetOdds = 3;
  static constexpr float kNumberHeight = 0.5f;
  static constexpr float kDodgedAttackCooldown = 1.3f;
  static constexpr int kDodgedFrames = 2;
  static constexpr int kHitSoundOdds = 3;         // one hit in this many plays a sound
  static constexpr float kStackClearSeconds = 6;  // web and shock stacks clear this long after
  static constexpr float kTurnRate = 10;          // of the way to the target's bearing, per second
  static constexpr float kMinTurnDistance = 1e-4f;
  static constexpr float kFallSpeed = 10;          // metres per second, without acceleration
  static constexpr float kHeadAboveChest = 0.55f;  // standing on the target gives no bearing

  bool canBeTarget = true;
  float radius = 0.5f;
  bool isHeavy = false;      // cannot be staggered; a Strong hit plays as Medium
  bool canBeStagger = true;  // false: only Strong, Webbed and Electrocuted react
  bool isBlocking = false;
  bool rotate = true;  // turning toward the target is allowed (attack and movement tasks clear it)
  bool resetAttackCooldownWhenDodge = true;
  eng::Vec3 chestOffset{0, 1.2f, 0};
  float range = 2;  // reach of a melee strike
  int webHitTolerance = 4;
  int electrocuteHitTolerance = 1;
  eng::LayerMask targetDetectionLayer;     // searched for targets, struck by area strikes
  std::string enemyTag;                    // the kind, as the spawn data names it
  eng::Ref<eng::GameObject> killCam;       // switched on when this enemy is the last of its group
  std::vector<eng::AudioClip*> hitSounds;  // the hit voice: one in three hits plays one
  eng::TemplateRef alertVFXPrefab;         // over the head while a strike winds up
  eng::TemplateRef shockEffectPrefab;      // on the body while electrocuted
  std::vector<eng::Ref<eng::Animator>> skins;  // alternative bodies: one is picked at the start
  eng::Ref<eng::Text> lvLabel;
  eng::Ref<eng::Animator> selectedSkin;
  bool grounded = false;
  eng::Ref<eng::GameObject> alertVFX;     // made hidden at the start
  eng::Ref<eng::GameObject> shockEffect;  // while shown
  bool staggering = false;                // set by the stagger reaction while it plays
  int webHitted = 0;
  float webClearTimer = 0;
  int shockHitted = 0;
  float shockClearTimer = 0;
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
    v("canBeStagger", canBeStagger);
    v("isBlocking", isBlocking);
    v("resetAttackCooldownWhenDodge", resetAttackCooldownWhenDodge);
    v("chestOffset", chestOffset);
    v("range", range);
    v("webHitTolerance", webHitTolerance);
    v("electrocuteHitTolerance", electrocuteHitTolerance);
    v("targetDetectionLayer", targetDetectionLayer);
    v("enemyTag", enemyTag);
    v("killCam", killCam);
    v("hitSounds", hitSounds);
    v("alertVFXPrefab", alertVFXPrefab);
    v("shockEffectPrefab", shockEffectPrefab);
    v("skins", skins);
    v("lvLabel", lvLabel);
  }

  void OnAwake() override;
  void OnStart() override;
  // Picks the body at random, gives it the clips and the web, and labels the level.
  virtual void InitiateEnemy();
  void OnDead() override;
  void Update() override;
  void OnDestroy() override;

  bool Hit(const HitInfoPtr& hitInfo) override;
  // The target's dodge notice: the pending strike misses and the announcement is withdrawn.
  void TargetDodged(Damageble& actor);
  void SetTarget(Damageble* newTarget);
  void StopRotating(bool value) { rotate = !value; }
  // Turns toward the target along the ground, when it may be targeted and may turn.
  virtual void Rotate();
  void DropTarget() { SetTarget(nullptr); }

  // Shows or hides the marker over the head and tells the target a strike is (or no longer is)
  // on its way. A new wind-up can be dodged again. Told at most once each way per wind-up.
  void SendAlertAttack(bool alert);
  // Where a kind of enemy brings itself back when it has been lost (run each frame, before the
  // stacks clear). The enemies of the city stay on their walkable ground, so none needs to.
  virtual void CheckForTPBack() {}
  // Falls at a fixed 10 m/s while the character controller is off the ground.
  virtual void ApplyGravity();
  void ToggleElectrocutedEffect(bool on);
  // The marker over the head (none without a marker template).
  eng::GameObject* alertMarker() const { return alertVFX.Get(); }

  // The attack road: announce, then resolve (a hit unless the target dodged meanwhile), then end.
  void BeginAttack();
  // True when the strike landed on the target.
  bool ResolveStrike(KnockBackType kind);
  void EndAttack();
  bool attackPending() const { return attackPending_; }
  // The target dodged the strike now winding up (or in the last frames).
  bool dodgedStrike() const { return strikeMissed_ || blackboard.dodged; }
  // A strike that consumes the dodge (the bosses' grab and heavy strikes).
  void ClearDodge();
  bool IsDead() const;

  static KnockBackType FilterKnockBack(KnockBackType kind, bool heavy, bool staggerable);

  // --- the behaviour graph's side: reactions written to the blackboard of the tree owner on
  // this object ---
  eng::bt::Blackboard* board() const;
  void PlayKnockBack(KnockBackType kind);
  void PlayKnockBackWebbed();
  void PlayKnockBackElectrocuted();
  // The end of the death reaction: the target is let go and the body removed.
  void OnDespawn();

  // Keeps a live target within 30 m (any target within 60 m) and, without one, takes the nearest
  // character of another group within 30 m on targetDetectionLayer.
  static constexpr float kKeepTargetRange = 30;
  static constexpr float kDropTargetRange = 60;
  void DetectTarget();

  // --- strikes started by the clips' animation events ---
  // One melee strike: lands unless the target dodged or stands out of reach (overrideRange, or
  // `range` when 0); damage is `damage` x multiplier, give or take a tenth.
  void Attack(Damageble& strikeTarget, float multiplier, KnockBackType kind, float overrideRange);
  void AttackText(const std::string& attackData);  // "31.5"
  void AttackAOE(const std::string& attackData);   // "3110"
  void AttackMob(KnockBackType knockBackType);
  void AttackMobEvent(int knockBackType);  // a clip's event: the kind as its number
  void SpawnVFX(const std::string& vfx);   // a copy of that template a metre above the enemy

 private:
  static void RelayDodge(Damageble& actor);
  struct LiveEnemies;
  static std::vector<eng::Ref<EnemyBase>>& Live(eng::World& world);
  void MakeAlertMarker();
  void TurnToAttacker(const HitInfo& hit);
  void ShowHitEffects(const HitInfo& hit, bool blocked);
  void Die(HitInfo& hit);
  void React(KnockBackType kind);
  void ClearStacks(float deltaTime);
  void ShowMiss(const eng::Vec3& over, const eng::Vec3& soundAt) const;

  mutable eng::Ref<eng::bt::BehaviourTreeOwner> owner_;
  // Area-strike scratch, kept so that warm strikes allocate nothing.
  std::vector<eng::Collider*> inReach_;
  std::vector<eng::Ref<Damageble>> struck_;

  HitRecords<4> strikeRecords_;
  bool attackPending_ = false;
  bool strikeMissed_ = false;
  bool announced_ = false;
};

}  // namespace game
