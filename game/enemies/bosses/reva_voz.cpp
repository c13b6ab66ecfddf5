/*
 * Carries out the effects the boss's clips ask for: both slams go through Slam, which spawns a
 * template at a marker's position, and the charge effect is started and stopped in place.
 */
#include "game/enemies/bosses/reva_voz.h"

#include "engine/core/named_ops.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"

namespace game {

void RevaVoz::OnAwake() {
  BossBase::OnAwake();
  // Set after the base call, so this value stands over any radius assigned there.
  radius = kBodyRadius;
}

void RevaVoz::Slam(const eng::TemplateRef& effect, const eng::Transform* at) {
  // A slam without its spot or effect still lands through the clip's strike; it only looks bare.
  if (!at || effect.name().empty()) return;
  eng::Templates::Instantiate(world(), effect, at->position(), eng::Quat::identity);
}

void RevaVoz::PlayGroundSlamSmall() { Slam(groundSlamSmall, groundSlamSmallPos.Get()); }

void RevaVoz::PlayGroundSlamBig() { Slam(groundSlamBig, groundSlamBigPos.Get()); }

void RevaVoz::PlayChargeEffect(bool isPlay) {
  eng::ParticleSystem* effect = chargeEffect.Get();
  if (!effect) return;
  if (isPlay) {
    effect->Play();
  } else {
    // Charge::OnStop comes here too, so the effect ends even when the charge is cut short.
    effect->Stop();
  }
}

}  // namespace game

SF_REGISTER(game::RevaVoz, "Game.RevaVoz", SF_BASES(game::BossBase));
SF_OPERATIONS(game::RevaVoz, game::BossBase,
              eng::op("PlayGroundSlamSmall", &game::RevaVoz::PlayGroundSlamSmall),
              eng::op("PlayGroundSlamBig", &game::RevaVoz::PlayGroundSlamBig),
              eng::op("PlayChargeEffect", &game::RevaVoz::PlayChargeEffect))
