/*
 * Receives clip events on a body and passes each, arguments unchanged, to the EnemyBase found
 * above it. The operation names are the same ones EnemyBase registers for itself, so a clip can
 * call either object. With no enemy above, an event does nothing.
 */
#include "game/enemies/enemy_body_events.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "game/enemies/enemy_base.h"

SF_REGISTER(game::EnemyBodyEvents, "Game.EnemyBodyEvents", SF_BASES(eng::Component));
SF_OPERATIONS(game::EnemyBodyEvents, eng::Component,
              eng::op("Attack", &game::EnemyBodyEvents::Attack),
              eng::op("AttackAOE", &game::EnemyBodyEvents::AttackAOE),
              eng::op("AttackMob", &game::EnemyBodyEvents::AttackMob),
              eng::op("SendAlertAttack", &game::EnemyBodyEvents::SendAlertAttack),
              eng::op("SpawnVFX", &game::EnemyBodyEvents::SpawnVFX))

namespace game {

// Searches the parents on first use and keeps the result; while the reference is empty, each event
// searches again.
EnemyBase* EnemyBodyEvents::Enemy() {
  if (!enemy_) enemy_ = GetComponentInParent<EnemyBase>();
  return enemy_.Get();
}

void EnemyBodyEvents::Attack(const std::string& attackData) {
  if (EnemyBase* e = Enemy()) e->AttackText(attackData);
}

void EnemyBodyEvents::AttackAOE(const std::string& attackData) {
  if (EnemyBase* e = Enemy()) e->AttackAOE(attackData);
}

void EnemyBodyEvents::AttackMob(int knockBackType) {
  if (EnemyBase* e = Enemy()) e->AttackMobEvent(knockBackType);
}

void EnemyBodyEvents::SendAlertAttack(bool alert) {
  if (EnemyBase* e = Enemy()) e->SendAlertAttack(alert);
}

void EnemyBodyEvents::SpawnVFX(const std::string& vfx) {
  if (EnemyBase* e = Enemy()) e->SpawnVFX(vfx);
}

}  // namespace game
