/*
 * Ties a boss's life cycle to its bar: each Update lets BossBarRange show or drop the bar by
 * camera distance, and death and destruction take it down. The overrides run the EnemyBase step
 * first, and healthRegistered carries the bar's state between them.
 */
#include "game/enemies/bosses/boss_base.h"

#include "engine/core/named_ops.h"
#include "game/enemies/bosses/boss_mission_ui.h"

namespace game {

void BossBase::OnAwake() {
  EnemyBase::OnAwake();
  healthRegistered = false;
}

void BossBase::Update() {
  EnemyBase::Update();
  BossBarRange::Update(transform(), health.Get(), bossName, level, healthRegistered);
}

void BossBase::OnDead() {
  EnemyBase::OnDead();
  BossBarRange::Remove(world(), health.Get());
}

void BossBase::OnDestroy() {
  EnemyBase::OnDestroy();
  // After a death in range the flag is still set, so this removal runs once more and finds no bar
  // to match.
  if (healthRegistered) BossBarRange::Remove(world(), health.Get());
  healthRegistered = false;
}

void BossBase::SendAlertAttack(bool alert) {
  if (alert) {
    BeginAttack();
  } else {
    EndAttack();
  }
}

}  // namespace game

SF_REGISTER(game::BossBase, "Game.BossBase", SF_BASES(game::EnemyBase));
SF_OPERATIONS(game::BossBase, game::EnemyBase,
              eng::op("SendAlertAttack", &game::BossBase::SendAlertAttack))
