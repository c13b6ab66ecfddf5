/*
 * Runs a mob's life in play: InitiateEnemy dresses it on enable, ResetEnemy returns it to a
 * reusable state on disable, and Update tends its grounding, its way home and its hit stacks. Hit
 * takes damage, filters the knock-back through Resist and hands it to React, which mostly answers
 * by writing flags to the behaviour tree's blackboard. In the other direction, AlertAttack shows
 * the wind-up, PlayerDodged may mark it as dodged, and Attack settles whether the strike lands.
 * Health, the blackboard, effects and sounds may each be missing, and the code checks for them.
 */
#include "game/enemies/enemy.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/data/templates.h"
#include "engine/nav/path_agent.h"
#include "engine/physics/layer_mask.h"
#include "game/enemies/armed/enemy_flexible.h"
#include "game/enemies/armed/normal_mob_skin.h"
#include "game/enemies/armed/weapon.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/player/player_manager.h"

namespace game {

namespace {

ComboSpawner* Numbers(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->comboSpawner.Get() : nullptr;
}

bool Muted(const eng::World& world) {
  const UserData* save = SceneUserData(world);
  return save && save->sfxMute;
}

// At where the sound's source stands now.
void PlayAt(eng::AudioClip* clip, eng::Transform& source) {
  if (!clip || Muted(source.world())) return;
  eng::AudioSource::PlayClipAtPoint(source.world(), clip, source.position());
}

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void Enemy::Start() {
  if (!characterController) characterController = GetComponent<eng::CharacterController>();
  enemiesGroup = GetComponentInParent<EnemiesGroup>();
}

void Enemy::OnEnable() { InitiateEnemy(); }

void Enemy::OnDisable() { ResetEnemy(); }

void Enemy::InitiateEnemy() {
  if (!health) health = GetComponent<Health>();
  if (!skins.empty()) {
    const int pick = world().random().Range(0, static_cast<int>(skins.size()));
    // All skins go off before the chosen one goes on below, so a mob used again never shows two
    // bodies. With an empty list, whatever selectedSkin already holds is used.
    for (const eng::Ref<eng::Animator>& skin : skins) {
      if (eng::Animator* s = skin.Get()) s->gameObject().SetActive(false);
    }
    selectedSkin = skins[static_cast<std::size_t>(pick)];
  }
  if (eng::Animator* body = selectedSkin.Get()) {
    body->gameObject().SetActive(true);
    if (eng::AnimationPlayer* player = animancer.Get()) player->SetAnimator(body);
    // The weapon is taken from the rack's first child only; a rack without children leaves the
    // skin's currentWeapon as it was.
    const WeaponSetter* rack = weaponSetter.Get();
    if (rack && rack->transform().childCount() > 0) {
      Weapon* gun = rack->transform().GetChild(0).gameObject().GetComponent<Weapon>();
      auto* skin = body->GetComponent<NormalMobSkin>();
      if (gun && skin) skin->currentWeapon = gun;
    }
    if (WebSetter* web = webSetter.Get()) web->SetWeb(*body);
  }
  if (eng::CharacterController* cc = characterController.Get()) cc->SetEnabled(true);
  Health* life = health.Get();
  // Only a mob that belongs to a group is refilled here. enemiesGroup is looked up in Start, so
  // before that it may still be unset.
  if (enemiesGroup && life) life->health = life->maxHealth;
}

void Enemy::ResetEnemy() {
  // The controller goes off before the mob is moved to its parent's origin, the same order
  // CheckForTPBack uses.
  if (eng::CharacterController* cc = characterController.Get()) cc->SetEnabled(false);
  transform().SetLocalPosition(eng::Vec3{});
  const int layer = eng::LayerMask::NameToLayer(world(), "Enemy");
  // Undoes the layer change Hit makes on death. A negative index means the project has no such
  // layer, and the object then keeps the one it has.
  if (layer >= 0) gameObject().SetLayer(layer);
  if (Health* life = health.Get()) life->health = life->maxHealth;
  Show(killCam, false);
  if (eng::GameObject* marker = alertVFX.Get()) world().Destroy(*marker);
  // Cleared with the marker it pointed to, so the next AlertAttack builds a fresh one.
  alertVFX.Reset();
  // Undoes what a Strong or Ultimate knock-back set in React; without it a reused mob could not be
  // targeted.
  canBeTarget = true;
  rotate = true;
  dodged = false;
  active = false;
  webHitted = 0;
  if (eng::Animator* body = selectedSkin.Get()) body->gameObject().SetActive(false);
  if (auto* agent = GetComponent<eng::PathAgent>()) agent->SetStopped(true);
  if (eng::bt::Blackboard* b = board()) {
    b->SetBool("hit", false);
    b->SetEnum("knockBackType", KnockBackType::None);
    b->SetBool("dodged", false);
    b->SetFloat("attackCooldown", kResetAttackCooldown);
  }
  // owner_ is found lazily by board(), so the board() call above is what makes sure it is filled
  // here.
  if (eng::bt::BehaviourTreeOwner* owner = owner_.Get()) owner->PauseBehaviour();
  // Switched off on its own (not with its object): the whole mob goes out of play.
  if (!enabled() && gameObject().activeSelf()) gameObject().SetActive(false);
}

void Enemy::Update() {
  const eng::CharacterController* cc = characterController.Get();
  grounded = cc && cc->isGrounded();
  CheckForTPBack();
  ClearStacks(eng::Time::deltaTime(world()));
}

void Enemy::CheckForTPBack() {
  // Height is measured from the parent's origin, up or down alike. Despite its name, fallThreshold
  // is the time spent too far away, and a single frame back within the limit starts it again from
  // zero.
  if (std::abs(transform().localPosition().y) <= kFarFromHome) {
    fallThreshold = 0;
    return;
  }
  fallThreshold += eng::Time::deltaTime(world());
  if (fallThreshold <= kFarFromHomeSeconds) return;
  eng::CharacterController* cc = characterController.Get();
  if (cc) cc->SetEnabled(false);
  transform().SetLocalPosition(eng::Vec3{});
  if (cc) cc->SetEnabled(true);
  fallThreshold = 0;
}

void Enemy::ApplyGravity() {
  eng::CharacterController* cc = characterController.Get();
  if (!cc) return;
  // Falls at a constant speed, with no build-up: at a fixed step of 0.02 s, each call moves it
  // down by kFallSpeed * 0.02. Because the step is the fixed one, this has to be called once per
  // physics step, not per frame. grounded is the value from the last Update.
  cc->Move(grounded ? eng::Vec3{}
                    : eng::Vec3{0, -kFallSpeed * eng::Time::fixedDeltaTime(world()), 0});
}

bool Enemy::IsDead() const {
  const Health* life = health.Get();
  // A mob without Health counts as dead. Hit relies on this: it returns before it uses health
  // unchecked.
  return !life || life->IsDead();
}

KnockBackType Enemy::Resist(KnockBackType kind, bool resists, bool staggerable) {
  // Filters only when the mob resists and cannot be staggered. Then Slight and Medium become None,
  // and so does Ultimate, since only the three kinds listed below pass.
  if (staggerable || !resists) return kind;
  switch (kind) {
    case KnockBackType::Strong:
    case KnockBackType::Webbed:
    case KnockBackType::Electrocuted:
      return kind;
    default:
      return KnockBackType::None;
  }
}

bool Enemy::Hit(const HitInfoPtr& hitInfo) {
  if (!hitInfo || IsDead()) return false;
  // Blocking stops the damage but not the rest: the knock-back is still worked out, a miss is
  // shown in place of the number, the sound plays and the result is true.
  if (!isBlocking) health->ReduceHealth(hitInfo->damage);
  KnockBackType kind = Resist(hitInfo->knockBackType, canResist, canBeStagger);
  if (hitInfo->damage > 0) {
    if (ComboSpawner* numbers = Numbers(world())) {
      const eng::Vec3 above = transform().position() + eng::Vec3{0, kNumberHeight, 0};
      if (isBlocking) {
        numbers->SpawnMiss(above);
      } else {
        numbers->SpawnDamage(above, hitInfo->damage);
      }
    }
  }
  // Checked after the damage, so a killing blow overrides whatever Resist decided: a Slight hit
  // that kills still plays the Strong knock-back, even on a mob that resists. The layer changes at
  // the same moment, and ResetEnemy puts it back.
  if (IsDead()) {
    kind = KnockBackType::Strong;
    const int layer = eng::LayerMask::NameToLayer(world(), "NoPhysicInteractions");
    if (layer >= 0) gameObject().SetLayer(layer);
  }
  React(kind);
  // Every hit is heard; a mob given no sounds stays quiet rather than failing.
  if (!hitSounds.empty() && !Muted(world())) {
    const int pick = world().random().Range(0, static_cast<int>(hitSounds.size()));
    PlayAt(hitSounds[static_cast<std::size_t>(pick)], transform());
  }
  return true;
}

void Enemy::React(KnockBackType kind) {
  switch (kind) {
    case KnockBackType::Slight:
    case KnockBackType::Medium:
      PlayKnockBack(kind);
      break;
    case KnockBackType::Strong:
    case KnockBackType::Ultimate:
      PlayKnockBack(kind);
      // Off for the whole knock-back and after it; in this code only ResetEnemy turns it on again.
      canBeTarget = false;
      break;
    case KnockBackType::Webbed:
      WebHit();
      break;
    case KnockBackType::Electrocuted:
      ShockHit();
      break;
    default:  // None, Inplace, and the counter's kind below None
      break;
  }
}

void Enemy::PlayKnockBack(KnockBackType kind) {
  if (eng::bt::Blackboard* b = board()) {
    b->SetBool("hit", true);
    b->SetEnum("knockBackType", kind);
  }
}

void Enemy::WebHit() {
  webClearTimer = kStackClearSeconds;
  // Equality, not >=, makes the webbing start once. With a tolerance of 3, the third web sets the
  // flag and shows the effect, while a fourth only renews the timer. Each web hit also plays the
  // Inplace reaction.
  if (++webHitted == webHitTolerance) {
    if (eng::bt::Blackboard* b = board()) b->SetBool("webbed", true);
    Show(webbedEffect, true);
  }
  PlayKnockBack(KnockBackType::Inplace);
}

void Enemy::ShockHit() {
  shockClearTimer = kStackClearSeconds;
  if (++shockHitted == electrocuteHitTolerance) {
    if (eng::bt::Blackboard* b = board()) b->SetBool("electrocuted", true);
    // The effect is made once and follows the mob as its child; ClearStacks destroys it, so a
    // later shock can make another.
    if (!shockEffect && shockEffectPrefab) {
      shockEffect = eng::Templates::Instantiate(world(), shockEffectPrefab, transform().position(),
                                                eng::Quat::identity, &transform());
    }
  }
  // Unlike a web, the shock that reaches the tolerance plays no Inplace reaction. With a tolerance
  // of 3, shocks one and two play it, and the third only sets "electrocuted".
  if (shockHitted < electrocuteHitTolerance) PlayKnockBack(KnockBackType::Inplace);
}

void Enemy::ClearStacks(float deltaTime) {
  // Both timers run down even with no stacks, which is harmless because the counts are checked
  // too. Every new hit sets its timer back to kStackClearSeconds, so a stack does not fade one by
  // one: it clears whole once no further hit has come for that long.
  webClearTimer -= deltaTime;
  shockClearTimer -= deltaTime;
  if (webHitted > 0 && webClearTimer <= 0) {
    webHitted = 0;
    webClearTimer = kStackClearSeconds;
    Show(webbedEffect, false);
    if (eng::bt::Blackboard* b = board()) b->SetBool("webbed", false);
  }
  if (shockHitted > 0 && shockClearTimer <= 0) {
    shockHitted = 0;
    shockClearTimer = kStackClearSeconds;
    if (eng::GameObject* effect = shockEffect.Get()) world().Destroy(*effect);
    shockEffect.Reset();
    if (eng::bt::Blackboard* b = board()) b->SetBool("electrocuted", false);
  }
}

void Enemy::Attack(eng::Transform* player, KnockBackType knockBack) {
  // A strike that was never wound up has no marker to hide.
  ShowAlert(false);
  if (!player) return;
  const float distance = eng::Vec3::Distance(player->position(), transform().position());
  // Lands only if not dodged and within range, the limit included: with range 2, a target at
  // exactly 2 m is struck. Otherwise a miss is shown over the player.
  if (!dodged && distance <= range) {
    const EnemiesGroup* group = enemiesGroup.Get();
    // A mob outside any group strikes at normal scale; the doubling needs a group whose
    // difficultyScale has reached kDoubleDamageDifficulty.
    const float scale = group && group->difficultyScale >= kDoubleDamageDifficulty ? 2.0f : 1.0f;
    if (auto* hero = player->gameObject().GetComponent<PlayerManager>()) {
      hero->Hit(strikeRecords_.Next(&transform(), player, EnemyFlexible::ShotDamage(damage, scale),
                                    knockBack));
    }
    dodged = false;
    return;
  }
  if (ComboSpawner* numbers = Numbers(world())) {
    numbers->SpawnMiss(player->position() + eng::Vec3{0, kNumberHeight, 0});
  }
  // A dodged strike in reach leaves the dodge standing until the next wind-up.
  if (distance > range) dodged = false;
}

void Enemy::AlertAttack(eng::Transform* player, bool alert) {
  if (!player) return;
  // The marker is made on first need and then only switched on and off. It hangs from the head
  // bone so that it follows the animation, or from the mob itself when there is no skin or no such
  // bone.
  if (!alertVFX && alertVFXPrefab) {
    eng::Animator* body = selectedSkin.Get();
    eng::Transform* head = body ? body->GetBoneTransform(eng::HumanBone::Head) : nullptr;
    eng::Transform* at = head ? head : &transform();
    alertVFX =
        eng::Templates::Instantiate(world(), alertVFXPrefab, at->position(), at->rotation(), at);
    if (eng::GameObject* marker = alertVFX.Get()) marker->transform().SetLocalPosition({});
  }
  ShowAlert(alert);
  // A new wind-up forgets the last dodge. Hiding the marker must not, because PlayerDodged calls
  // this with false just after setting dodged.
  if (alert) dodged = false;
}

void Enemy::ShowAlert(bool on) { Show(alertVFX, on); }

void Enemy::PlayerDodged(eng::Transform* player) {
  dodged = true;
  if (eng::bt::Blackboard* b = board()) {
    b->SetBool("dodged", true);
    if (resetAttackCooldownWhenDodge) b->SetFloat("attackCooldown", kDodgedAttackCooldown);
  }
  AlertAttack(player, false);
  // Only the blackboard's "dodged" ends after kDodgedFrames frames. The dodged member outlasts it,
  // so the strike still to come finds it set and misses.
  StartRoutine(ClearDodgedAfterFrames());
}

eng::Routine Enemy::ClearDodgedAfterFrames() {
  for (int i = 0; i < kDodgedFrames; ++i) co_await eng::NextFrame{};
  if (eng::bt::Blackboard* b = board()) b->SetBool("dodged", false);
}

void Enemy::Shoot(eng::Transform* target) {
  Shooter* gunHand = shooter.Get();
  if (gunHand && target) gunHand->Shoot(*target, damage);
  // The shot is heard even when there is no shooter or no target to fire at.
  PlayFireSound();
}

void Enemy::SetShooterVFX(bool aim, eng::Transform* target) {
  if (Shooter* gunHand = shooter.Get()) gunHand->ShowAim(aim, target);
}

void Enemy::PlayAimSound() { PlayAt(aimSound, transform()); }

void Enemy::PlayFireSound() { PlayAt(fireSound, transform()); }

eng::bt::Blackboard* Enemy::board() const {
  // Looked up on first use and then kept, which is why a const method may fill owner_. A mob
  // without a behaviour tree gives null, so every caller tests the result before writing to it.
  if (!owner_) owner_ = GetComponent<eng::bt::BehaviourTreeOwner>();
  eng::bt::BehaviourTreeOwner* owner = owner_.Get();
  return owner ? &owner->blackboard() : nullptr;
}

}  // namespace game

SF_REGISTER_ENUM(game::EnemyTier, "Game.EnemyTier", Mob, Elite, Boss);
SF_REGISTER(game::Enemy, "Game.Enemy", SF_BASES(eng::Component));
// These strings are the names by which the methods are called from outside the code, so a changed
// string breaks its callers without a compile error.
SF_OPERATIONS(game::Enemy, eng::Component, eng::op("PlayerDodged", &game::Enemy::PlayerDodged),
              eng::op("Shoot", &game::Enemy::Shoot),
              eng::op("PlayAimSound", &game::Enemy::PlayAimSound),
              eng::op("PlayFireSound", &game::Enemy::PlayFireSound),
              eng::op("StopRotating", &game::Enemy::StopRotating),
              eng::op("SetActive", &game::Enemy::SetActive),
              eng::op("AttackMob", &game::Enemy::AttackMob))
