/*
 * Flies one shot from launch to removal. A launch call sets a heading or a target; each Update
 * then moves the shot, casts over the stretch flown and passes what it met to HitTrigger. Hits and
 * old age only raise removing_, and Finish acts on it at the end of the same Update, giving the
 * shot to its pool or destroying it. Subclasses change the reaction through HitTrigger and
 * Reusable.
 */
#include "game/player/projectiles/projectiles.h"

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_manager.h"
#include "game/player/projectiles/projectile_pool.h"

namespace game {

void Projectiles::Start() {
  // Start or the first Update that runs past the hold begins the shot, whichever comes first;
  // begun_ keeps the other from resetting the birth time and the cast's starting point.
  if (!begun_) Begin();
}

void Projectiles::Begin() {
  cachedPos_ = transform().position();
  bornAt_ = eng::Time::time(world());
  begun_ = true;
}

void Projectiles::SetDirection(const eng::Vec3& direction, eng::Transform* source) {
  follow_ = false;
  direction_ = direction.Normalized();
  source_ = source;
  shooted_ = true;
}

void Projectiles::SetTartget(eng::Transform& target, const eng::Vec3& offset,
                             eng::Transform* source) {
  follow_ = true;
  followTransform_ = target;
  followOffset_ = offset;
  source_ = source;
  shooted_ = true;
}

void Projectiles::Update() {
  // A shot reused in frame 120 is held through 120 and first flies in 121. A new shot has -1 here
  // and is not held.
  if (finished_ || eng::Time::frameCount(world()) <= heldUntilFrame_) return;
  if (!begun_) Begin();
  if (shooted_) Fly();
  // Born at 10 with a lifeTime of 1, the shot goes in the first Update at 11 or later, launched or
  // not.
  if (!removing_ && eng::Time::time(world()) >= bornAt_ + lifeTime) removing_ = true;
  if (removing_) Finish();
}

void Projectiles::Fly() {
  eng::Transform& self = transform();
  // A homing shot whose target has gone keeps the last heading.
  if (eng::Transform* target = follow_ ? followTransform_.Get() : nullptr) {
    const eng::Vec3 aim = target->position() + followOffset_;
    const eng::Vec3 here = self.position();
    direction_ = (aim - here).Normalized();
    if (eng::Vec3::Distance(here, aim) < kHomingHitDistance && target != source_.Get()) {
      HitTrigger(nullptr, EnemyOn(target->gameObject()));
      return;
    }
  }
  // At speed 50 and a frame of 0.02 s the shot moves 1 unit.
  const eng::Vec3 position = self.position() + direction_ * (speed * eng::Time::deltaTime(world()));
  self.SetPosition(position);
  eng::RaycastHit hit;
  if (eng::Physics::Linecast(world(), position, cachedPos_, hit, targetLayers)) {
    eng::Collider* collider = hit.collider();
    // The shooter in the way: this step is not counted, so the next cast reaches back as far.
    if (collider && &collider->transform() == source_.Get()) return;
    if (collider) HitTrigger(PlayerOn(collider->gameObject()), EnemyOn(collider->gameObject()));
  }
  cachedPos_ = position;
  if (direction_ != eng::Vec3::zero) self.LookAt(position + direction_ * kFacingLead);
}

void Projectiles::HitTrigger(PlayerManager* player, Damageble* enemy) {
  Damageble* victim = player ? static_cast<Damageble*>(player) : enemy;
  // A refused hit (an invulnerable hero, a dead enemy) lets the shot fly on.
  if (victim && Strike(*victim, source_.Get())) Remove();
}

bool Projectiles::Strike(Damageble& victim, eng::Transform* hitSource) {
  return victim.Hit(MakeHit(hitSource, &victim.transform(), damage, knockBackType));
}

PlayerManager* Projectiles::PlayerOn(const eng::GameObject& object) {
  return object.GetComponent<PlayerManager>();
}

Damageble* Projectiles::EnemyOn(const eng::GameObject& object) {
  // The hero is a Damageble too, so he has to be passed over explicitly; the first other Damageble
  // in component order is taken.
  for (int i = 0, n = object.componentCount(); i < n; ++i) {
    auto* damageble = dynamic_cast<Damageble*>(&object.GetComponentAt(i));
    if (damageble && !dynamic_cast<PlayerManager*>(damageble)) return damageble;
  }
  return nullptr;
}

void Projectiles::Finish() {
  removing_ = false;
  // Set before the destroy below, so that OnDestroy does not spawn the hit effect a second time.
  finished_ = true;
  SpawnHitEffect();
  ProjectilePool* pool = world().FindService<ProjectilePool>();
  // An unpooled shot, one that is not Reusable or one the pool turns down falls through to the
  // destroy.
  if (pool && poolSlot_ >= 0 && Reusable() && pool->Release(*this)) return;
  world().Destroy(gameObject());
}

void Projectiles::OnDestroy() {
  // Destroyed by someone else while flying; a scene being unloaded spawns nothing.
  if (!finished_ && gameObject().scene().isLoaded()) SpawnHitEffect();
  finished_ = true;
}

void Projectiles::SpawnHitEffect() {
  if (hitEffect)
    eng::Templates::Instantiate(world(), hitEffect, transform().position(), eng::Quat::identity);
}

void Projectiles::Rewind(int poolSlot) {
  direction_ = eng::Vec3::zero;
  source_.Reset();
  shooted_ = false;
  follow_ = false;
  followTransform_.Reset();
  followOffset_ = eng::Vec3::zero;
  heldUntilFrame_ = eng::Time::frameCount(world());
  // Clearing begun_ is enough to renew bornAt_ and cachedPos_: Begin sets both from the new pose
  // and time before the next flight step.
  begun_ = false;
  removing_ = false;
  finished_ = false;
  poolSlot_ = poolSlot;
}

}  // namespace game

SF_REGISTER(game::Projectiles, "Game.Projectiles", SF_BASES(eng::Component));
