/*
 * Adds the whip's crack and shouts to the shared boss strike helpers and passes an escape on to
 * the boss's group. The three strike events each ask SoundMuted before calling Crack, because
 * Crack makes no such check in its own body. Both escape methods do nothing when
 * GetComponentInParent finds no group.
 */
#include "game/enemies/bosses/zedav_odi.h"

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "game/enemies/bosses/boss_strikes.h"
#include "game/enemies/bosses/zedav_odi_group.h"
#include "game/enemies/strike_text.h"

namespace game {

void ZedavOdi::StartEscape() {
  if (auto* group = GetComponentInParent<ZedavOdiGroup>()) group->StartEscape(this);
}

void ZedavOdi::Escape() {
  if (auto* group = GetComponentInParent<ZedavOdiGroup>()) group->Escape(transform().position());
}

void ZedavOdi::Crack() {
  boss::PlayAt(whipSound, transform());
  boss::MaybeVoice(*this, attackVoices);
}

void ZedavOdi::WhipAttack(const std::string& attackData) {
  std::string error;
  const auto strike = ParseStrike(attackData, error);
  // Text that does not parse is logged and ends the event before any damage or sound. "31.5" reads
  // as kind 3 with multiplier 1.5.
  if (!strike) {
    eng::Log::Error("'" + gameObject().name() + "' Attack: " + error);
    return;
  }
  Damageble* t = target.Get();
  if (!t) return;
  Attack(*t, strike->multiplier, strike->kind, 0);
  if (!boss::SoundMuted(world())) Crack();
}

void ZedavOdi::GrabPlayer() {
  boss::GrabStrike(*this, boss::GrabKind::ZedavOdi, frontHitboxGrab.Get(), grabbed_);
  if (!boss::SoundMuted(world())) Crack();
}

void ZedavOdi::AttackGrabRage() {
  if (!boss::SoundMuted(world())) Crack();
  boss::RageHit(*this);
}

bool ZedavOdi::CheckCanGrabTarget() const { return boss::CanGrab(*this, boss::GrabKind::ZedavOdi); }

namespace {
const bool kGrabQuery = boss::AddGrabQuery("Game.ZedavOdi", boss::GrabKind::ZedavOdi);
}  // namespace

}  // namespace game

SF_REGISTER(game::ZedavOdi, "Game.ZedavOdi", SF_BASES(game::BossBase));
// WhipAttack is reached under the name "Attack", so changing that string, not the method's name,
// is what would break callers.
SF_OPERATIONS(game::ZedavOdi, game::BossBase, eng::op("Attack", &game::ZedavOdi::WhipAttack),
              eng::op("GrabPlayer", &game::ZedavOdi::GrabPlayer),
              eng::op("AttackGrabRage", &game::ZedavOdi::AttackGrabRage),
              eng::op("StartEscape", &game::ZedavOdi::StartEscape),
              eng::op("Escape", &game::ZedavOdi::Escape))
