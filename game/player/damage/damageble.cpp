/*
 * Turns level data into a character's health and damage, and relays its death and dodge to
 * callbacks. OnAwake hooks the Health's die to OnDead, so a lethal Hit runs through ReduceHealth
 * back to OnDead and on to whoever set die. OnStart runs Init before SetAttributes, which lets a
 * subclass adjust the inputs before the stats are computed.
 */
#include "game/player/damage/damageble.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/data/enum_registry.h"

namespace game {

// Base 10 with 1.5 per level at level 3 gives 14.5, stored as 14.
int Damageble::ScaledStat(int overrideValue, int baseValue, float perLevel, int level) {
  if (overrideValue > 0) return overrideValue;
  // Truncate toward zero; a stat beyond int range (bad data) saturates rather than overflowing.
  const double value = std::trunc(static_cast<double>(baseValue) +
                                  static_cast<double>(perLevel) * static_cast<double>(level));
  // Written as a negated comparison so that NaN also returns here instead of reaching the int
  // cast.
  if (!(value > std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (!(value < std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

void Damageble::OnStart() {
  Init();
  SetAttributes();
}

void Damageble::SetAttributes() {
  const int maximum = ScaledStat(overrideHealth, baseHealth, healthLvlUp, level);
  if (Health* h = health.Get()) {
    h->maxHealth = maximum;
    h->originalMaxHealth = maximum;
    h->health = maximum;
  } else {
    eng::Log::Error("Damageble on '" + gameObject().name() + "' has no Health");
  }
  damage = ScaledStat(overrideDamage, baseDamage, damageLvlUp, level);
  originalDamage = damage;
}

void Damageble::OnAwake() {
  if (!health) health = GetComponent<Health>();
  Health* h = health.Get();
  if (!h) return;
  // The callback captures a Ref instead of this, so a death reported after this component is
  // destroyed does nothing.
  eng::Ref<Damageble> self = this;
  h->die = [self] {
    if (Damageble* d = self.Get()) d->OnDead();
  };
}

bool Damageble::Hit(const HitInfoPtr& hitInfo) {
  if (Health* h = health.Get(); h && hitInfo) h->ReduceHealth(hitInfo->damage);
  return true;
}

void Damageble::OnDead() {
  if (die) die(*this);
}

void Damageble::OnDodge() {
  if (dodge) dodge(*this);
}

}  // namespace game

SF_REGISTER(game::Damageble, "Game.Damageble", SF_BASES(eng::Component));
SF_REGISTER_ENUM(game::KnockBackType, "Game.KnockBackType", None, Slight, Medium, Strong, Ultimate,
                 Webbed, Inplace, Electrocuted);
