#pragma once
// The hero's particle effects: two hand trails that glow at high speed, the camera's speed lines,
// the point-jump and special bursts, the alert over the hero's head, the ultimate effect and the
// foot effects of the selected model. It reads the player through IHeroEffectsHost on its own
// object; without one the trails and model effects are simply absent.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"
#include "engine/math/vec3.h"
#include "game/foundation/effects/hero_effects_host.h"
#include "game/foundation/effects/player_vfx.h"
#include "game/foundation/effects/speed_particles.h"

namespace game {

class VFXManager : public eng::Component, public ISpeedParticles, public IPlayerVfx {
  SF_TYPE(VFXManager)

  static constexpr float kTrailSpeed = 80;  // strictly above this the trails emit

  std::vector<eng::TemplateRef> normalComboHits;
  eng::TemplateRef pointJumpParticle;
  eng::Ref<eng::ParticleSystem> alertPaticle;
  eng::TemplateRef specialParticle;
  eng::TemplateRef handTrail;

  template <class V>
  void Fields(V& v) {
    v("speedParticle", speedParticle_);
    v("normalComboHits", normalComboHits);
    v("pointJumpParticle", pointJumpParticle);
    v("alertPaticle", alertPaticle);
    v("specialParticle", specialParticle);
    v("handTrail", handTrail);
  }

  void Start() override;
  void Update() override;

  // Right hand first; a hand without a bone gets no trail.
  void UpdateHandTrail() override;
  void SetSpeedParticle(bool isOn) override;
  // The selected model's head effect becomes the alert.
  void SetAlertParticle(eng::GameObject* headVfx) override;
  eng::GameObject* SpawnHitParticle(const eng::Vec3& hitPos);
  void PlayUltimateParticle(bool isOn);
  eng::GameObject* SpawnPointJump(const eng::Vec3& pos);
  eng::GameObject* SpawnSpecial(const eng::Vec3& pos);
  void PlayAlertParticle(bool isOn) override;
  void PlayFeetPullCarEffect(bool isOn);

  eng::ParticleSystem* speedParticle() const { return speedParticle_.Get(); }
  const std::vector<eng::Ref<eng::GameObject>>& handTrails() const { return handTrails_; }

 private:
  void AddTrail(IHeroEffectsHost::Side side);
  IHeroEffectsHost* Host() const;

  eng::Ref<eng::ParticleSystem> speedParticle_;
  std::vector<eng::Ref<eng::GameObject>> handTrails_;
  std::vector<eng::Ref<eng::TrailRenderer>> trailRenderers_;  // found once per trail
  // The component implementing the host, held by handle: it may go before we do.
  eng::InterfaceRef<IHeroEffectsHost> host_;
};

}  // namespace game
