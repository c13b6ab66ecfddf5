#pragma once
// The slamming boss: ground slams that leave their effect where its clips say, and a charge whose
// effect plays while it runs. Its boss bar shows while it is near the camera.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/template_ref.h"
#include "engine/fx/particle_system.h"
#include "game/enemies/bosses/boss_base.h"

namespace game {

class RevaVoz : public BossBase {
  SF_TYPE(RevaVoz)

  static constexpr float kBodyRadius = 0.7f;  // wider than any template says

  eng::TemplateRef groundSlamSmall;
  eng::TemplateRef groundSlamBig;
  eng::Ref<eng::Transform> groundSlamSmallPos;
  eng::Ref<eng::Transform> groundSlamBigPos;
  eng::Ref<eng::ParticleSystem> chargeEffect;

  template <class V>
  void Fields(V& v) {
    BossBase::Fields(v);
    v("groundSlamSmall", groundSlamSmall);
    v("groundSlamBig", groundSlamBig);
    v("groundSlamSmallPos", groundSlamSmallPos);
    v("groundSlamBigPos", groundSlamBigPos);
    v("chargeEffect", chargeEffect);
  }

  void OnAwake() override;

  // --- animation events ---
  void PlayGroundSlamSmall();
  void PlayGroundSlamBig();
  void PlayChargeEffect(bool isPlay);

 private:
  void Slam(const eng::TemplateRef& effect, const eng::Transform* at);
};

}  // namespace game
