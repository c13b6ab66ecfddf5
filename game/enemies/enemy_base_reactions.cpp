// The enemy's side of its behaviour graph: the reactions it writes to the tree owner's blackboard,
// the web and shock stacks, the strikes its clips start, and the end of the death reaction.
#include <cmath>

#include "engine/anim/animation_player.h"
#include "engine/bt/agent_properties.h"
#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/blackboard.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/physics.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/strike_text.h"
#include "game/foundation/components/web_setter.h"
#include "game/foundation/effects/effects_manager.h"
#include "game/foundation/numbers/combo_spawner.h"
#include "game/foundation/scene/scene_references.h"

// Turns hits taken into blackboard flags and clip events into strikes. React sorts a knock-back
// kind into a plain, web or shock reaction, and the ones that stagger end in PlayKnockBack, which
// calls off the wind-up before it writes the flags. Strikes from clip text, clip numbers and area
// sweeps all meet in Attack, which checks the dodge flag and the reach before it deals damage or
// shows a miss. DetectTarget and AttackAOE share the inReach_ buffer, so the result of one sweep
// lasts only until the next. The last part registers the properties through which a graph reads
// the enemy.
SF_OPERATIONS(game::EnemyBase, eng::Component, eng::op("Attack", &game::EnemyBase::AttackText),
              eng::op("AttackAOE", &game::EnemyBase::AttackAOE),
              eng::op("AttackMob", &game::EnemyBase::AttackMobEvent),
              eng::op("SendAlertAttack", &game::EnemyBase::SendAlertAttack),
              eng::op("SpawnVFX", &game::EnemyBase::SpawnVFX))

namespace game {
namespace {

// The comma operator runs the registration during static initialisation and leaves true behind;
// the constant exists to give that call a place to run.
const bool kHitRecordNamed = (eng::bt::RecordTypes::Add("Game.HitInfo"), true);

constexpr float kDamageSpread = 0.1f;  // a strike's damage varies by up to a tenth either way

// An enemy with no setter, or whose setter has no effect object, is passed over, so callers need
// not check first.
void ShowWebbed(EnemyBase& enemy, bool on) {
  if (auto* setter = enemy.GetComponent<WebSetter>()) {
    if (eng::GameObject* effect = setter->webbedEffect.Get()) effect->SetActive(on);
  }
}

}  // namespace

// Finds the tree owner on first use and keeps it in owner_; an empty reference is looked up again
// on the next call. The result is null without an owner, and it points into the owner, so callers
// ask again each time instead of storing it.
eng::bt::Blackboard* EnemyBase::board() const {
  if (!owner_) owner_ = GetComponent<eng::bt::BehaviourTreeOwner>();
  eng::bt::BehaviourTreeOwner* owner = owner_.Get();
  return owner ? &owner->blackboard() : nullptr;
}

void EnemyBase::React(KnockBackType kind) {
  switch (kind) {
    case KnockBackType::Slight:
    case KnockBackType::Medium:
    case KnockBackType::Strong:
    case KnockBackType::Ultimate:
      PlayKnockBack(kind);
      break;
    case KnockBackType::Webbed:
      PlayKnockBackWebbed();
      break;
    case KnockBackType::Electrocuted:
      PlayKnockBackElectrocuted();
      break;
    // Nothing to do when asked from outside: Inplace reaches the blackboard only through the web
    // and shock handlers, which call PlayKnockBack themselves.
    case KnockBackType::None:
    case KnockBackType::Inplace:
      break;
  }
}

void EnemyBase::PlayKnockBack(KnockBackType kind) {
  // A reaction cuts the wind-up short: the target must not keep a threat that never lands.
  EndAttack();
  if (eng::bt::Blackboard* b = board()) {
    b->SetBool("hit", true);
    b->SetEnum("knockBackType", kind);
  }
}

// Every web hit restarts the clear timer, so the stack falls only after a full quiet spell.
void EnemyBase::PlayKnockBackWebbed() {
  webClearTimer = kStackClearSeconds;
  // Equality, not "at least", makes the flag and the effect switch on once. With a tolerance of 3
  // the third hit sets them, and a fourth only raises the count and renews the timer.
  if (++webHitted == webHitTolerance) {
    if (eng::bt::Blackboard* b = board()) b->SetBool("webbed", true);
    ShowWebbed(*this, true);
  }
  // Unlike a shock, a web hit still staggers at and beyond the tolerance.
  if (canBeStagger) PlayKnockBack(KnockBackType::Inplace);
}

void EnemyBase::PlayKnockBackElectrocuted() {
  shockClearTimer = kStackClearSeconds;
  if (++shockHitted == electrocuteHitTolerance) {
    if (eng::bt::Blackboard* b = board()) b->SetBool("electrocuted", true);
    ToggleElectrocutedEffect(true);
  }
  // The hit that fills the stack does not stagger as well: with a tolerance of 3, hits one and two
  // stagger and the third sets "electrocuted" alone.
  if (shockHitted < electrocuteHitTolerance && canBeStagger) {
    PlayKnockBack(KnockBackType::Inplace);
  }
}

// Each stack empties in one go, not hit by hit. The timers keep running through a stagger but the
// clearing waits: a timer that passes zero in mid-stagger clears its stack on the first call after
// it.
void EnemyBase::ClearStacks(float deltaTime) {
  webClearTimer -= deltaTime;
  shockClearTimer -= deltaTime;
  if (staggering) return;
  if (webClearTimer <= 0 && webHitted > 0) {
    webHitted = 0;
    webClearTimer = kStackClearSeconds;
    ShowWebbed(*this, false);
    if (eng::bt::Blackboard* b = board()) b->SetBool("webbed", false);
  }
  if (shockClearTimer <= 0 && shockHitted > 0) {
    shockHitted = 0;
    shockClearTimer = kStackClearSeconds;
    ToggleElectrocutedEffect(false);
    if (eng::bt::Blackboard* b = board()) b->SetBool("electrocuted", false);
  }
}

// Keeps a living target within the keep range even when someone else is nearer. One past the drop
// range is forgotten and a search follows in the same call, while a living one beyond only the
// keep range is let go and the search waits for the next call. A target that is dead or has no
// Health also leads to a new search.
void EnemyBase::DetectTarget() {
  const eng::Vec3 here = transform().position();
  Damageble* current = target.Get();
  if (current && eng::Vec3::Distance(current->transform().position(), here) > kDropTargetRange) {
    SetTarget(nullptr);
    current = nullptr;
  }
  const Health* life = current ? current->health.Get() : nullptr;
  if (current && life && !life->IsDead()) {
    if (eng::Vec3::Distance(current->transform().position(), here) > kKeepTargetRange) {
      SetTarget(nullptr);
    }
    return;
  }
  eng::Physics::OverlapSphere(world(), here, kKeepTargetRange, inReach_, targetDetectionLayer);
  Damageble* nearest = nullptr;
  float best = 0;
  for (eng::Collider* c : inReach_) {
    Damageble* d = c->gameObject().GetComponent<Damageble>();
    // The collider may sit on a child part, so the character is then looked for further up.
    if (!d) d = c->gameObject().GetComponentInParent<Damageble>();
    // A collider of no character (a wall put on a character layer) is passed over.
    if (!d || d->groupID == groupID) continue;
    const float distance = eng::Vec3::Distance(d->transform().position(), here);
    // The first candidate is taken whatever best holds, so its starting zero is never compared. On
    // equal distances the earlier one stays.
    if (!nearest || distance < best) {
      nearest = d;
      best = distance;
    }
  }
  // Finding nobody passes null, which clears a dead target too.
  SetTarget(nearest);
}

void EnemyBase::OnDespawn() {
  DropTarget();
  world().Destroy(gameObject());
}

// The text and the sound are independent: either still comes if the other's manager is absent.
void EnemyBase::ShowMiss(const eng::Vec3& over, const eng::Vec3& soundAt) const {
  SceneReferences* refs = SceneReferences::instance(world());
  if (!refs) return;
  if (auto* numbers = refs->comboSpawner.Get()) {
    numbers->SpawnMiss(over);
  }
  if (auto* effects = refs->effectsManager.Get()) {
    effects->PlayMissSound(soundAt);
  }
}

void EnemyBase::Attack(Damageble& strikeTarget, float multiplier, KnockBackType kind,
                       float overrideRange) {
  // Zero means no override. Clip strikes pass 0 and use the enemy's own range; an area strike
  // passes its radius.
  const float reach = overrideRange != 0 ? overrideRange : range;
  const eng::Vec3 aim = strikeTarget.transform().position() + strikeTarget.pivotOffset;
  const bool inReach = eng::Vec3::Distance(transform().position(), aim) <= reach;
  if (!strikeMissed_ && inReach) {
    const float base = static_cast<float>(damage) * multiplier;
    const float roll = world().random().Range(-kDamageSpread, kDamageSpread);
    // Rounds toward zero. With damage 20 and multiplier 1.5 the base is 30, and a roll of -0.05
    // gives 28.5, dealt as 28.
    const int dealt = static_cast<int>(std::trunc(base + roll * base));
    strikeTarget.Hit(strikeRecords_.Next(&transform(), &strikeTarget.transform(), dealt, kind));
    // Only a strike on the current target ends the threat; an area strike on bystanders leaves it
    // standing. The comparison uses the address alone, as the hit may have destroyed the victim.
    if (&strikeTarget == target.Get()) EndAttack();
    return;
  }
  // A dodged strike leaves the dodge standing, so every further strike misses until the next
  // wind-up.
  if (&strikeTarget == target.Get()) EndAttack();
  ShowMiss(strikeTarget.transform().position() + eng::Vec3{0, kNumberHeight, 0},
           transform().position());
}

void EnemyBase::AttackText(const std::string& attackData) {
  std::string error;
  // Parsed before the target is looked at, so bad clip text is logged even when there is nobody to
  // strike.
  const auto strike = ParseStrike(attackData, error);
  if (!strike) {
    eng::Log::Error("'" + gameObject().name() + "' Attack: " + error);
    return;
  }
  if (Damageble* t = target.Get()) Attack(*t, strike->multiplier, strike->kind, 0);
}

void EnemyBase::AttackMob(KnockBackType knockBackType) {
  if (Damageble* t = target.Get()) Attack(*t, 1, knockBackType, 0);
}

void EnemyBase::AttackMobEvent(int kind) {
  // The kind comes from a clip's data: one outside the knock-back kinds is refused, not cast.
  if (kind < 0 || kind > static_cast<int>(KnockBackType::Electrocuted)) {
    eng::Log::Error("'" + gameObject().name() + "' AttackMob: " + std::to_string(kind) +
                    " is no knock-back kind (0 to 7)");
    return;
  }
  AttackMob(static_cast<KnockBackType>(kind));
}

void EnemyBase::SpawnVFX(const std::string& vfx) {
  eng::Templates::Instantiate(world(), vfx, transform().position() + eng::Vec3{0, 1, 0},
                              eng::Quat::identity);
}

// The radius serves twice, for the sweep and as the reach in Attack. The sweep finds colliders but
// Attack measures to the aim point: with radius 3, a character whose collider begins at 2.8 and
// whose aim point lies at 3.4 is found, yet counts as a miss.
void EnemyBase::AttackAOE(const std::string& attackData) {
  std::string error;
  const auto strike = ParseAreaStrike(attackData, error);
  if (!strike) {
    eng::Log::Error("'" + gameObject().name() + "' AttackAOE: " + error);
    return;
  }
  eng::Physics::OverlapSphere(world(), transform().position(), strike->radius, inReach_,
                              targetDetectionLayer);
  // Characters are found first and struck after: a strike may destroy what it kills.
  std::vector<eng::Ref<Damageble>>& struck = struck_;
  struck.clear();
  for (eng::Collider* c : inReach_) {
    Damageble* d = c->gameObject().GetComponent<Damageble>();
    if (!d) d = c->gameObject().GetComponentInParent<Damageble>();
    if (d) struck.emplace_back(d);  // a collider of no character is left alone
  }
  for (const eng::Ref<Damageble>& d : struck) {
    // Resolved again just before each strike, since an earlier one in this loop may have removed
    // this character.
    if (Damageble* victim = d.Get())
      Attack(*victim, strike->multiplier, strike->kind, strike->radius);
  }
}

}  // namespace game

namespace game {
namespace {

// What an enemy's graph reads through its agent: whom it fights, where that one stands, the
// enemy itself, where it woke and the component that plays its clips.
const bool kEnemyProperties = [] {
  using eng::bt::AgentProperties;
  using eng::bt::AgentProperty;
  using eng::bt::Value;
  using eng::bt::VarKind;
  // The cast is unchecked, so these getters must be handed nothing but an EnemyBase; they are
  // registered under that type's name for this reason.
  const auto enemy = [](const eng::Component& c) -> const EnemyBase& {
    return static_cast<const EnemyBase&>(c);
  };
  AgentProperty target{
      "Game.EnemyBase", "currentTarget", {VarKind::Object, "Game.Damageble"}, nullptr, nullptr};
  target.type.object = &eng::TypeRegistry::Of<Damageble>();
  target.get = [enemy](const eng::Component& c) {
    Value v;
    v.object = enemy(c).target.handle();
    return v;
  };
  target.set = [](eng::Component& c, const Value& v) {
    // A handle that resolves to nothing, or to an object that is no Damageble, becomes null here
    // and so clears the target.
    auto* d = dynamic_cast<Damageble*>(eng::SlotTable::Resolve(v.object));
    static_cast<EnemyBase&>(c).SetTarget(d);
  };
  AgentProperties::Add(std::move(target));

  AgentProperty where{"Game.EnemyBase",
                      "targetTransform",
                      {VarKind::Object, eng::bt::kTransformTypeName},
                      nullptr,
                      nullptr};
  where.get = [enemy](const eng::Component& c) {
    Value v;
    // With no target the value keeps its default object, so the getter never touches a missing
    // transform.
    if (const Damageble* t = enemy(c).target.Get()) v.object = t->transform().handle();
    return v;
  };
  AgentProperties::Add(std::move(where));

  AgentProperty self{"Game.EnemyBase",
                     "selfTransform",
                     {VarKind::Object, eng::bt::kTransformTypeName},
                     nullptr,
                     nullptr};
  self.get = [](const eng::Component& c) {
    Value v;
    v.object = c.transform().handle();
    return v;
  };
  AgentProperties::Add(std::move(self));

  AgentProperty home{"Game.EnemyBase", "originalPos", {VarKind::Vec3, "vec3"}, nullptr, nullptr};
  home.get = [enemy](const eng::Component& c) {
    Value v;
    v.v = enemy(c).startPosition;
    return v;
  };
  AgentProperties::Add(std::move(home));

  AgentProperty clips{
      "Game.EnemyBase", "animancer", {VarKind::Object, "Eng.AnimationPlayer"}, nullptr, nullptr};
  clips.type.object = &eng::TypeRegistry::Of<eng::AnimationPlayer>();
  clips.get = [](const eng::Component& c) {
    Value v;
    // Looked up at each read, not cached; an enemy without a player yields the default value.
    if (auto* player = c.GetComponent<eng::AnimationPlayer>()) v.object = player->handle();
    return v;
  };
  AgentProperties::Add(std::move(clips));
  return true;
}();

}  // namespace
}  // namespace game
