/*
 * Drives the hero's effects from two sides: a per-frame pass that turns the hand trails' emission
 * on or off by body speed, and calls from other code that spawn bursts or switch effects. Start
 * must find the host before it adds trails, since each trail hangs on a bone the host names. Later
 * calls ask the host afresh, so they reach the effects of the model selected at that moment, and a
 * missing host, effect or template makes a call do nothing.
 */
#include "game/foundation/effects/vfx_manager.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/fx/trail_renderer.h"
#include "engine/math/quat.h"
#include "game/foundation/effects/effects_manager.h"

namespace game {

void VFXManager::Start() {
  host_ = eng::InterfaceRef<IHeroEffectsHost>::OfInterface(GetComponent<IHeroEffectsHost>());
  // A particle system set in the component's data wins; the one under the main camera is only the
  // fallback.
  if (!speedParticle_.Get()) {
    if (eng::Camera* camera = eng::Camera::main(world())) {
      speedParticle_ = camera->GetComponentInChildren<eng::ParticleSystem>();
    }
  }
  handTrails_.reserve(2);
  trailRenderers_.reserve(2);
  AddTrail(IHeroEffectsHost::Side::Right);
  AddTrail(IHeroEffectsHost::Side::Left);
}

IHeroEffectsHost* VFXManager::Host() const { return host_.Get(); }

void VFXManager::AddTrail(IHeroEffectsHost::Side side) {
  IHeroEffectsHost* host = Host();
  eng::Transform* bone = host ? host->HandBone(side) : nullptr;
  if (!bone || !handTrail) return;
  eng::GameObject* trail =
      eng::Templates::Instantiate(world(), handTrail, bone->position(), bone->rotation(), bone);
  if (!trail) return;
  // Both lists grow together, one entry per trail. A trail without a renderer still gets an entry,
  // a null one that Update passes over.
  handTrails_.emplace_back(trail);
  trailRenderers_.emplace_back(trail->GetComponentInChildren<eng::TrailRenderer>(true));
}

// Has to run whenever the hand bones change, because the existing trails are parented to the old
// bones. A trail that no longer exists reads as null and is skipped before both lists are rebuilt.
void VFXManager::UpdateHandTrail() {
  for (const eng::Ref<eng::GameObject>& trail : handTrails_) {
    if (eng::GameObject* object = trail.Get()) world().Destroy(*object);
  }
  handTrails_.clear();
  trailRenderers_.clear();
  AddTrail(IHeroEffectsHost::Side::Right);
  AddTrail(IHeroEffectsHost::Side::Left);
}

void VFXManager::Update() {
  const IHeroEffectsHost* host = Host();
  // Strictly greater: a speed of exactly 80 leaves the trails dark, 80.5 lights them. With no host
  // this is false, so emission stops.
  const bool fast = host && host->BodyVelocity().Magnitude() > kTrailSpeed;
  for (const eng::Ref<eng::GameObject>& trail : handTrails_) {
    if (eng::GameObject* object = trail.Get()) object->SetActive(true);
  }
  for (const eng::Ref<eng::TrailRenderer>& renderer : trailRenderers_) {
    if (eng::TrailRenderer* r = renderer.Get()) r->SetEmitting(fast);
  }
}

void VFXManager::SetSpeedParticle(bool isOn) {
  eng::ParticleSystem* particle = speedParticle_.Get();
  if (!particle) return;
  if (isOn) {
    particle->Play();
  } else {
    particle->Stop();
  }
}

eng::GameObject* VFXManager::SpawnHitParticle(const eng::Vec3& hitPos) {
  return SpawnRandomTemplate(world(), normalComboHits, hitPos, eng::Quat::identity);
}

eng::GameObject* VFXManager::SpawnPointJump(const eng::Vec3& pos) {
  if (!pointJumpParticle) return nullptr;
  return eng::Templates::Instantiate(world(), pointJumpParticle, pos, eng::Quat::identity);
}

eng::GameObject* VFXManager::SpawnSpecial(const eng::Vec3& pos) {
  if (!specialParticle) return nullptr;
  // The burst is authored facing its way; only its place is the caller's.
  return eng::Templates::InstantiateAt(world(), specialParticle, pos);
}

void VFXManager::PlayUltimateParticle(bool isOn) {
  IHeroEffectsHost* host = Host();
  if (eng::GameObject* effect = host ? host->UltimateEffect() : nullptr) effect->SetActive(isOn);
}

void VFXManager::SetAlertParticle(eng::GameObject* headVfx) {
  // Null, or an object with no particle system directly on it, clears the alert, and
  // PlayAlertParticle then does nothing. The previous alert keeps its on or off state, so switch
  // it off before replacing it.
  alertPaticle = headVfx ? headVfx->GetComponent<eng::ParticleSystem>() : nullptr;
}

void VFXManager::PlayAlertParticle(bool isOn) {
  if (eng::ParticleSystem* alert = alertPaticle.Get()) alert->gameObject().SetActive(isOn);
}

void VFXManager::PlayFeetPullCarEffect(bool isOn) {
  IHeroEffectsHost* host = Host();
  if (!host) return;
  // The feet are handled separately, so a model with one foot effect still gets that one.
  for (auto side : {IHeroEffectsHost::Side::Left, IHeroEffectsHost::Side::Right}) {
    eng::ParticleSystem* feet = host->FeetEffect(side);
    if (!feet) continue;
    if (isOn) {
      feet->Play();
    } else {
      feet->Stop();
    }
  }
}

}  // namespace game

SF_REGISTER(game::VFXManager, "Game.VFXManager", SF_BASES(eng::Component));
