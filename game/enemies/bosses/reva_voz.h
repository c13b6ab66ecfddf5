#pragma once
// The slamming boss: ground slams that leave their effect where its clips say, and a charge whose
// effect plays while it runs. Its boss bar shows while it is near the camera.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/template_ref.h"
#include "engine/fx/particle_system.h"
#include "game/enemies/enemy_base.h"

namespace game {

class RevaVoz : public EnemyBase {
  SF_TYPE(RevaVoz)

  static constexpr float kBodyRadius = 0.7f;  // wider than any template says

  std::string bossName;
  eng::TemplateRef groundSlamSmall;
  eng::TemplateRef groundSlamBig;
  eng::Ref<eng::Transform> groundSlamSmallPos;
  eng::Ref<eng::Transform> groundSlamBigPos;
  eng::Ref<eng::ParticleSystem> chargeEffect;
  bool healthRegistered = false;

  template <class V>
  void Fields(V& v) {
    EnemyBase::Fields(v);
    v("bossName", bossName);
    v("groundSlamSmall", groundSlamSmall);
    v("groundSlamBig", groundSlamBig);
    v("groundSlamSmallPos", groundSlamSmallPos);
    v("groundSlamBigPos", groundSlamBigPos);
    v("chargeEffect", chargeEffect);
  }

  void OnAwake() override;
  void OnDead() override;
  void Update() override;
  void OnDestroy() override;

  // --- animation events ---
  void PlayGroundSlamSmall();
  void PlayGroundSlamBig();
  void PlayChargeEffect(bool isPlay);

 private:
  void Slam(const eng::TemplateRef& effect, const eng::Transform* at);
};

}  // namespace game
