#pragma once
// The attack on a target above or below the hero: a web line, a pull that pitches the hero toward
// it, and a strike clip on HitCheck.
#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "game/player/combat/zip_attack.h"

namespace game {

class AirZipAttack : public ZipAttack {
  SF_TYPE(AirZipAttack)

  static constexpr float kReachPad = 0.3f;

  eng::ClipTransition attackAnimation;     // the zip in
  eng::ClipTransition attackHitAnimation;  // the strike

  template <class V>
  void Fields(V& v) {
    ZipAttack::Fields(v);
    v("attackAnimation", attackAnimation);
    v("attackHitAnimation", attackHitAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void LateUpdateState() override;
  void HitCheck(int knockBackType) override;

  bool zipping() const { return zipping_; }

 protected:
  eng::Vec3 PullEnd(const eng::Vec3& p, const eng::Vec3& q, const EnemyBase& t) const override;
  void OnPulled() override { zipping_ = false; }

 private:
  bool zipping_ = false;
};

}  // namespace game
