/*
 * Runs an enemy's life from waking to removal: it joins a per-world list, gets a body, ticks its
 * timers and target each frame, takes hits and winds up strikes. An incoming hit is filtered into
 * a knock-back kind, may kill, and then goes to the reaction code, the blackboard and the
 * listeners. An outgoing strike goes through BeginAttack, ResolveStrike and EndAttack in that
 * order, sharing the pending, missed and announced flags. A dodge by the target comes back through
 * one static relay, which walks the list and marks the strike as missed for the enemies locked
 * onto the dodger.
 */
#include "game/enemies/enemy_base.h"

#include <algorithm>

#include "engine/anim/animation_player.h"
#include "engine/audio/audio_source.h"
#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/layer_mask.h"
#include "game/foundation/components/web_setter.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"

namespace game {

namespace {

EffectsManager* SceneEffects(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->effectsManager.Get() : nullptr;
}

ComboSpawner* SceneNumbers(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  return refs ? refs->comboSpawner.Get() : nullptr;
}

// The node's own component wins over one higher up, so a source that is a child object still
// resolves to the character carrying it.
Damageble* DamagebleOf(eng::Transform& node) {
  if (auto* d = node.gameObject().GetComponent<Damageble>()) return d;
  return node.gameObject().GetComponentInParent<Damageble>();
}

}  // namespace

// The world's enemies, for the one dodge relay they share.
struct EnemyBase::LiveEnemies {
  explicit LiveEnemies(eng::World&) {}
  std::vector<eng::Ref<EnemyBase>> enemies;
};

std::vector<eng::Ref<EnemyBase>>& EnemyBase::Live(eng::World& world) {
  return world.Service<LiveEnemies>().enemies;
}

// Registers with the world's list here, because RelayDodge reaches only enemies found in it.
void EnemyBase::OnAwake() {
  Damageble::OnAwake();
  startPosition = transform().position();
  Live(world()).emplace_back(this);
}

void EnemyBase::OnStart() {
  Damageble::OnStart();
  InitiateEnemy();
}

// The body must be chosen before the marker is made, since the marker hangs from the chosen body's
// head bone. With no skins the clips and web stay as they were set up.
void EnemyBase::InitiateEnemy() {
  if (!skins.empty()) {
    // The upper bound is exclusive: three skins give 0, 1 or 2, each a valid index.
    const int pick = world().random().Range(0, static_cast<int>(skins.size()));
    selectedSkin = skins[static_cast<std::size_t>(pick)];
    // Every skin is switched off first, so exactly one shows whichever were left active.
    for (const eng::Ref<eng::Animator>& skin : skins) {
      if (eng::Animator* body = skin.Get()) body->gameObject().SetActive(false);
    }
    if (eng::Animator* body = selectedSkin.Get()) {
      body->gameObject().SetActive(true);
      if (auto* clips = GetComponent<eng::AnimationPlayer>()) clips->SetAnimator(body);
      if (auto* web = GetComponent<WebSetter>()) web->SetWeb(*body);
    }
  }
  if (eng::Text* label = lvLabel.Get()) label->SetText("lv. " + std::to_string(level));
  MakeAlertMarker();
}

// Made hidden as the enemy starts, so that a fight's first wind-ups build nothing.
void EnemyBase::MakeAlertMarker() {
  if (alertVFX || !alertVFXPrefab) return;
  eng::Animator* body = selectedSkin.Get();
  eng::Transform* head = body ? body->GetBoneTransform(eng::HumanBone::Head) : nullptr;
  eng::Transform& over = head ? *head : transform();
  alertVFX =
      eng::Templates::Instantiate(world(), alertVFXPrefab, over.position(), over.rotation(), &over);
  eng::GameObject* marker = alertVFX.Get();
  if (!marker) return;
  // Without a head bone the marker floats where a head would be.
  marker->transform().SetLocalPosition(head ? eng::Vec3{}
                                            : chestOffset + eng::Vec3{0, kHeadAboveChest, 0});
  marker->SetActive(false);
}

// EndAttack comes first so the target does not keep an announcement from an enemy that is gone.
// The list is looked up with a null check, and entries whose enemy no longer exists are swept out
// in the same pass.
void EnemyBase::OnDestroy() {
  EndAttack();
  LiveEnemies* list = world().FindService<LiveEnemies>();
  if (!list) return;
  auto& live = list->enemies;
  const eng::Ref<EnemyBase> self = this;
  live.erase(std::remove_if(live.begin(), live.end(),
                            [&self](const eng::Ref<EnemyBase>& e) { return e == self || !e; }),
             live.end());
}

void EnemyBase::OnDead() {
  Damageble::OnDead();
  EndAttack();
  DropTarget();
}

void EnemyBase::Update() {
  if (auto* body = GetComponent<eng::CharacterController>()) grounded = body->isGrounded();
  CheckForTPBack();
  // Counts down from 2: the first frame leaves 1, the second reaches 0 and clears the flag in both
  // the struct and the graph's variable. The strike itself stays missed, as strikeMissed_ is
  // separate.
  if (blackboard.dodgedFrames > 0 && --blackboard.dodgedFrames == 0) {
    blackboard.dodged = false;
    if (eng::bt::Blackboard* b = board()) b->SetBool("dodged", false);
  }
  ClearStacks(eng::Time::deltaTime(world()));
  Rotate();
  // An enemy given no layers to search keeps the target its brain hands it.
  if (targetDetectionLayer.value != 0) DetectTarget();
  blackboard.attackCooldown =
      std::max(blackboard.attackCooldown - eng::Time::deltaTime(world()), 0.0f);
}

// Covers a share of the remaining turn each frame, so it slows as it nears the bearing. A 0.02 s
// frame turns 10 x 0.02 = 0.2 of the way; from 0.1 s up the clamp makes it turn fully instead of
// overshooting.
void EnemyBase::Rotate() {
  const Damageble* t = target.Get();
  if (!t) return;
  eng::Vec3 look = t->transform().position() - transform().position();
  // Height is dropped so the body stays upright when the target stands higher or lower.
  look.y = 0;
  if (look.Magnitude() <= kMinTurnDistance || !canBeTarget || !rotate) return;
  const float step = std::clamp(kTurnRate * eng::Time::deltaTime(world()), 0.0f, 1.0f);
  transform().SetRotation(
      eng::Quat::Lerp(transform().rotation(), eng::Quat::LookRotation(look), step));
}

// An enemy without a Health counts as dead, which is what lets Hit use health unchecked after this
// test.
bool EnemyBase::IsDead() const {
  const Health* h = health.Get();
  return !h || h->IsDead();
}

// A light, staggerable enemy takes every kind unchanged. Otherwise Webbed and Electrocuted pass,
// Strong passes or becomes Medium on a heavy body, and the rest become None: a heavy enemy hit
// with Medium does not react at all.
KnockBackType EnemyBase::FilterKnockBack(KnockBackType kind, bool heavy, bool staggerable) {
  if (!heavy && staggerable) return kind;
  switch (kind) {
    case KnockBackType::Strong:
      return heavy ? KnockBackType::Medium : kind;  // a heavy body only rocks
    case KnockBackType::Webbed:
    case KnockBackType::Electrocuted:
      return kind;
    default:
      return KnockBackType::None;
  }
}

bool EnemyBase::Hit(const HitInfoPtr& hitInfo) {
  if (!hitInfo || IsDead()) return false;
  if (IHitParticles* sparks = SceneEffects(world())) {
    sparks->ShowHitSpark(transform().position() + chestOffset);
  }
  TurnToAttacker(*hitInfo);
  const bool blocked = isBlocking;
  // Blocking spares only the health; the knock-back below still applies.
  if (!blocked) health->ReduceHealth(hitInfo->damage);
  // A task may make a heavy enemy staggerable for a while; every hit makes it heavy again.
  if (isHeavy) canBeStagger = false;
  hitInfo->knockBackType = FilterKnockBack(hitInfo->knockBackType, isHeavy, canBeStagger);
  ShowHitEffects(*hitInfo, blocked);
  if (IsDead()) {
    Die(*hitInfo);
    if (AchievementObserver* hub = SceneAchievements(world()))
      hub->onEnemyDie.Raise(*hitInfo, this);
  }
  // Read after Die, which overwrites the filtered kind: even a heavy enemy, whose Strong became
  // Medium, falls with Strong on the killing hit.
  const KnockBackType kind = hitInfo->knockBackType;
  if (kind == KnockBackType::Strong || kind == KnockBackType::Ultimate) canBeTarget = false;
  blackboard.hitInfo = hitInfo;
  React(kind);
  if (eng::bt::Blackboard* b = board()) b->SetRecord("hitInfo", hitInfo);
  reacted.Raise(kind);
  const UserData* save = SceneUserData(world());
  if (!(save && save->sfxMute) && !hitSounds.empty() &&
      world().random().Range(0, kHitSoundOdds) == 0) {
    const int pick = world().random().Range(0, static_cast<int>(hitSounds.size()));
    eng::AudioSource::PlayClipAtPoint(world(), hitSounds[static_cast<std::size_t>(pick)],
                                      transform().position());
  }
  return true;
}

// Ignores sources with no Damageble, the enemy itself, its own group, and attackers 10 m away or
// farther.
void EnemyBase::TurnToAttacker(const HitInfo& hit) {
  eng::Transform* source = hit.source.Get();
  Damageble* attacker = source ? DamagebleOf(*source) : nullptr;
  if (!attacker || attacker == this || attacker->groupID == groupID) return;
  const float distance =
      eng::Vec3::Distance(attacker->transform().position(), transform().position());
  if (distance >= kTurnToAttackerRange || attacker == target.Get()) return;
  // A fresh attacker takes over an enemy that fights no one; one that already fights someone
  // turns to it one time in three.
  if (!target || world().random().Range(0, kRetargetOdds) == 0) SetTarget(attacker);
}

// A hit without damage shows nothing, blocked or not.
void EnemyBase::ShowHitEffects(const HitInfo& hit, bool blocked) {
  if (hit.damage <= 0) return;
  ComboSpawner* numbers = SceneNumbers(world());
  if (!numbers) return;
  const eng::Vec3 above = transform().position() + eng::Vec3{0, kNumberHeight, 0};
  if (blocked) {
    numbers->SpawnMiss(above);
  } else {
    numbers->SpawnDamage(above, hit.damage);
  }
}

void EnemyBase::Die(HitInfo& hit) {
  hit.knockBackType = KnockBackType::Strong;
  canBeTarget = false;
  const int layer = eng::LayerMask::NameToLayer(world(), "NoPhysicInteractions");
  if (layer >= 0) gameObject().SetLayer(layer);
}

// Setting the same target again changes nothing, so a running wind-up survives. A real change
// withdraws the announcement from the old target while it is still known, and cancels the pending
// strike.
void EnemyBase::SetTarget(Damageble* newTarget) {
  Damageble* old = target.Get();
  if (old == newTarget) return;
  if (old && announced_) old->AlertAttack(*this, false);
  announced_ = false;
  if (eng::GameObject* marker = alertVFX.Get()) marker->SetActive(false);
  attackPending_ = false;
  target = newTarget;
  if (!newTarget) return;
  // One relay serves every enemy: each one checks whether the dodger is its own target.
  newTarget->dodge = &EnemyBase::RelayDodge;
  // Whoever it fights, its strikes and grabs can find: the search only ever widens.
  const int layer = newTarget->gameObject().layer();
  // The mask has 32 bits, so the range check keeps the shift defined. Layer 8 adds 1 << 8 = 256 to
  // whatever is already searched.
  if (layer >= 0 && layer < 32) targetDetectionLayer.value |= 1u << layer;
}

void EnemyBase::RelayDodge(Damageble& actor) {
  auto& live = Live(actor.world());
  live.erase(
      std::remove_if(live.begin(), live.end(), [](const eng::Ref<EnemyBase>& e) { return !e; }),
      live.end());
  // By index and through the reference: a withdrawal may end another enemy's attack.
  for (std::size_t i = 0; i < live.size(); ++i) {
    if (EnemyBase* enemy = live[i].Get()) enemy->TargetDodged(actor);
  }
}

void EnemyBase::TargetDodged(Damageble& actor) {
  if (&actor != target.Get()) return;
  // Every strike misses now, until the next wind-up.
  strikeMissed_ = true;
  blackboard.dodged = true;
  blackboard.dodgedFrames = kDodgedFrames;
  // Overwrites whatever was left: a cooldown of 4 s drops to 1.3 s and one of 0 rises to it.
  if (resetAttackCooldownWhenDodge) blackboard.attackCooldown = kDodgedAttackCooldown;
  if (eng::bt::Blackboard* b = board()) {
    b->SetBool("dodged", true);
    if (resetAttackCooldownWhenDodge) b->SetFloat("attackCooldown", kDodgedAttackCooldown);
  }
  if (announced_) {
    // Cleared before the call, so the later EndAttack hides the marker without withdrawing a
    // second time.
    announced_ = false;
    actor.AlertAttack(*this, false);
  }
}

void EnemyBase::ClearDodge() {
  strikeMissed_ = false;
  blackboard.dodged = false;
  blackboard.dodgedFrames = 0;
  if (eng::bt::Blackboard* b = board()) b->SetBool("dodged", false);
}

void EnemyBase::SendAlertAttack(bool alert) {
  Damageble* t = target.Get();
  if (!t) return;
  // Reset before the target is told, so a dodge made in answer to the announcement is not wiped
  // out.
  if (alert) strikeMissed_ = false;
  if (eng::GameObject* marker = alertVFX.Get()) marker->SetActive(alert);
  // The hero keeps one entry per announcement: announce once, withdraw once.
  if (alert == announced_) return;
  announced_ = alert;
  t->AlertAttack(*this, alert);
}

// Uses the fixed time step, so it belongs in a once-per-physics-step call: at 0.02 s the body
// drops 10 x 0.02 = 0.2 m.
void EnemyBase::ApplyGravity() {
  auto* body = GetComponent<eng::CharacterController>();
  if (!body) return;
  body->Move(body->isGrounded()
                 ? eng::Vec3{}
                 : eng::Vec3{0, -kFallSpeed, 0} * eng::Time::fixedDeltaTime(world()));
}

// Switching on twice keeps the one effect instead of stacking copies, and switching off with none
// shown does nothing.
void EnemyBase::ToggleElectrocutedEffect(bool on) {
  if (on && !shockEffect && shockEffectPrefab) {
    shockEffect = eng::Templates::Instantiate(world(), shockEffectPrefab, transform().position(),
                                              eng::Quat::identity, &transform());
  } else if (!on) {
    if (eng::GameObject* effect = shockEffect.Get()) world().Destroy(*effect);
    shockEffect = nullptr;
  }
}

void EnemyBase::BeginAttack() {
  if (!target || IsDead()) return;
  attackPending_ = true;
  SendAlertAttack(true);
}

// Each BeginAttack pays for one strike: the pending flag is used up first, so a second call
// returns false even after a miss. Reach is not checked here, and the announcement stays up until
// EndAttack.
bool EnemyBase::ResolveStrike(KnockBackType kind) {
  if (!attackPending_) return false;
  attackPending_ = false;
  Damageble* t = target.Get();
  if (!t) return false;
  if (strikeMissed_) {
    const eng::Vec3 over = t->transform().position() + eng::Vec3{0, kNumberHeight, 0};
    if (ComboSpawner* numbers = SceneNumbers(world())) numbers->SpawnMiss(over);
    if (EffectsManager* effects = SceneEffects(world())) effects->PlayMissSound(over);
    return false;
  }
  t->Hit(strikeRecords_.Next(&transform(), &t->transform(), damage, kind));
  return true;
}

// Harmless without a running attack, which is why death and removal can both call it.
void EnemyBase::EndAttack() {
  attackPending_ = false;
  SendAlertAttack(false);
}

}  // namespace game

SF_REGISTER(game::EnemyBase, "Game.EnemyBase", SF_BASES(game::Damageble));
