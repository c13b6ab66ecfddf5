/*
 * Turns the heavy boss's clip events into calls on the shared boss strike helpers. Thrust and
 * Spike go through VolumeStrike, the ranged strike measures a distance instead, and both ways end
 * in one StrongStrike call that is told whether the blow landed. touched_ is a working list lent
 * to the helpers.
 */
#include "game/enemies/bosses/zavoz.h"

#include "engine/core/named_ops.h"
#include "game/enemies/bosses/boss_strikes.h"

namespace game {

void Zavoz::GrabPlayer() {
  boss::GrabStrike(*this, boss::GrabKind::Zavoz, frontHitboxGrab.Get(), touched_);
}

void Zavoz::AttackGrabRage() { boss::RageHit(*this); }

void Zavoz::AttackRanged(float range) {
  // No target counts as out of reach, so StrongStrike still runs, with false. The limit is
  // inclusive: with range 6, an aim point exactly 6 m away is reached.
  const Damageble* t = target.Get();
  const bool reached =
      t && eng::Vec3::Distance(transform().position(),
                               t->transform().position() + t->pivotOffset) <= range;
  boss::StrongStrike(*this, reached);
}

void Zavoz::VolumeStrike(HitBox* volume) {
  boss::Touching(*this, volume, touched_);
  boss::StrongStrike(*this, !touched_.empty());
}

void Zavoz::Thrust() { VolumeStrike(frontHitboxThrust.Get()); }

void Zavoz::Spike() { VolumeStrike(frontHitboxSpike.Get()); }

void Zavoz::Roar() { boss::PlayAt(roarSound, transform()); }

void Zavoz::ApplyGravity() {
  if (!isCutScene) BossBase::ApplyGravity();
}

bool Zavoz::CheckCanGrabTarget() const { return boss::CanGrab(*this, boss::GrabKind::Zavoz); }

namespace {
const bool kGrabQuery = boss::AddGrabQuery("Game.Zavoz", boss::GrabKind::Zavoz);
}  // namespace

}  // namespace game

SF_REGISTER(game::Zavoz, "Game.Zavoz", SF_BASES(game::BossBase));
SF_OPERATIONS(game::Zavoz, game::BossBase, eng::op("GrabPlayer", &game::Zavoz::GrabPlayer),
              eng::op("AttackGrabRage", &game::Zavoz::AttackGrabRage),
              eng::op("AttackRanged", &game::Zavoz::AttackRanged),
              eng::op("Thrust", &game::Zavoz::Thrust), eng::op("Spike", &game::Zavoz::Spike),
              eng::op("Roar", &game::Zavoz::Roar))
