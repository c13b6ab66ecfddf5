#pragma once
// The older mob: a plain scene component beside the enemy base, not a Damageble. It keeps its own
// health, hit entry and strike, and is switched on and off rather than created and destroyed:
// switching it on picks a body, switching it off puts it back as it was. Nothing spawns it; the
// hero's counter strike reaches it (10 points, and its counter camera for the slow-motion
// counter). It shares the enemies' blackboard variables and the armed mob's shooting parts.
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/physics/character_controller.h"
#include "game/enemies/armed/mob_data_components.h"
#include "game/enemies/armed/shooter.h"
#include "game/foundation/components/weapon_setter.h"
#include "game/foundation/components/web_setter.h"
#include "game/player/damage/health.h"
#include "game/player/damage/hit_info.h"

namespace eng::bt {
class Blackboard;
class BehaviourTreeOwner;
}  // namespace eng::bt

namespace game {

class EnemiesGroup;

enum class EnemyTier { Mob = 0, Elite = 1, Boss = 2 };

class Enemy : public eng::Component {
  SF_TYPE(Enemy)

  static constexpr float kNumberHeight = 0.5f;
  static constexpr float kStackClearSeconds = 4;  // web and shock stacks clear this long after
  static constexpr float kFarFromHome = 5;        // metres of local height
  static constexpr float kFarFromHomeSeconds = 3;
  static constexpr float kFallSpeed = 10;  // m/s, without acceleration
  static constexpr int kDoubleDamageDifficulty = 4;
  static constexpr float kDodgedAttackCooldown = 1.3f;
  static constexpr float kResetAttackCooldown = 2;
  static constexpr int kDodgedFrames = 2;

  EnemyTier tier = EnemyTier::Mob;
  eng::Ref<eng::CharacterController> characterController;
  eng::Ref<Health> health;
  eng::Ref<eng::AnimationPlayer> animancer;
  eng::Ref<eng::GameObject> killCam;
  eng::Ref<eng::GameObject> counterCam;  // switched on by the hero's counter strike
  eng::Ref<ShooterVfx> shooterVfx;
  eng::Ref<Shooter> shooter;
  int damage = 10;
  float range = 2;
  bool grounded = false;
  bool canBeTarget = true;
  std::vector<eng::AudioClip*> hitSounds;
  eng::Ref<eng::GameObject> alertVFX;  // made from its template at the first wind-up
  eng::TemplateRef alertVFXPrefab;
  eng::AudioClip* aimSound = nullptr;
  eng::AudioClip* fireSound = nullptr;
  bool rotate = true;
  bool dodged = false;  // the hero dodged the strike now winding up
  bool active = false;
  bool isBlocking = false;
  eng::Ref<EnemiesGroup> enemiesGroup;
  std::vector<eng::Ref<eng::Animator>> skins;
  float radius = 0.5f;
  eng::Ref<eng::Animator> selectedSkin;
  bool playerSetted = false;
  float fallThreshold = 0;  // seconds spent far from the local origin
  bool canResist = true;    // with canBeStagger clear, weak knock-backs are dropped
  bool canBeStagger = false;
  bool resetAttackCooldownWhenDodge = true;
  int webHitTolerance = 4;
  int webHitted = 0;
  float webClearTimer = 0;
  int electrocuteHitTolerance = 1;
  int shockHitted = 0;
  float shockClearTimer = 0;
  eng::Ref<eng::GameObject> shockEffect;
  eng::TemplateRef shockEffectPrefab;
  eng::Ref<WeaponSetter> weaponSetter;
  eng::Ref<WebSetter> webSetter;
  eng::Ref<eng::GameObject> webbedEffect;

  template <class V>
  void Fields(V& v) {
    v("tier", tier);
    v("characterController", characterController);
    v("health", health);
    v("animancer", animancer);
    v("killCam", killCam);
    v("counterCam", counterCam);
    v("shooterVfx", shooterVfx);
    v("shooter", shooter);
    v("damage", damage);
    v("range", range, eng::FieldFlag::NonNegative);
    v("canBeTarget", canBeTarget);
    v("hitSounds", hitSounds);
    v("alertVFXPrefab", alertVFXPrefab);
    v("aimSound", aimSound);
    v("fireSound", fireSound);
    v("rotate", rotate);
    v("isBlocking", isBlocking);
    v("skins", skins);
    v("radius", radius);
    v("canResist", canResist);
    v("canBeStagger", canBeStagger);
    v("resetAttackCooldownWhenDodge", resetAttackCooldownWhenDodge);
    v("webHitTolerance", webHitTolerance);
    v("electrocuteHitTolerance", electrocuteHitTolerance);
    v("shockEffectPrefab", shockEffectPrefab);
    v("weaponSetter", weaponSetter);
    v("webSetter", webSetter);
    v("webbedEffect", webbedEffect);
  }

  void Start() override;
  void OnEnable() override;   // picks a body and gets ready
  void OnDisable() override;  // puts everything back
  void Update() override;

  // False when already dead. Health goes unless blocking; weak kinds are dropped by a mob that
  // resists and cannot be staggered; the reaction goes to the behaviour graph.
  virtual bool Hit(const HitInfoPtr& hitInfo);
  virtual void CheckForTPBack();
  virtual void ApplyGravity();
  // One strike at the hero: lands within range unless he dodged it, for twice the damage in a
  // group of difficulty 4 or more.
  virtual void Attack(eng::Transform* player, KnockBackType knockBack);
  // The wind-up marker over the head (the hero is not told).
  virtual void AlertAttack(eng::Transform* player, bool alert);
  virtual void ResetEnemy();

  void PlayerDodged(eng::Transform* player);
  void Shoot(eng::Transform* target);
  void SetShooterVFX(bool aim, eng::Transform* target);
  void PlayAimSound();
  void PlayFireSound();
  void StopRotating(bool value) { rotate = !value; }
  void SetActive(bool value) { active = value; }
  void AttackMob(int kind) { (void)kind; }

  bool IsDead() const;
  // The knock-back kind after the mob's own resistance.
  static KnockBackType Resist(KnockBackType kind, bool canResist, bool canBeStagger);

 private:
  void InitiateEnemy();
  void React(KnockBackType kind);
  void PlayKnockBack(KnockBackType kind);
  void WebHit();
  void ShockHit();
  void ClearStacks(float deltaTime);
  void ShowAlert(bool on);
  eng::Routine ClearDodgedAfterFrames();
  eng::bt::Blackboard* board() const;

  mutable eng::Ref<eng::bt::BehaviourTreeOwner> owner_;
  HitRecords<2> strikeRecords_;
};

}  // namespace game
