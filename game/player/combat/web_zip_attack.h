#pragma once
// A ground attack that closes a distance on a web line: shot on the Zip event, the hero pulled in
// and the strike on HitCheck. Listed among the leap attacks; also a combo step.
#include <vector>

#include "engine/anim/clip_transition.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/combat/zip_attack.h"

namespace game {

class WebZipAttack : public ZipAttack {
  SF_TYPE(WebZipAttack)

  static constexpr float kRunUpSpeed = 75;
  static constexpr float kZipClipSpeed = 0.4f;
  static constexpr float kFastClipSpeed = 2;
  static constexpr float kExitClipSpeed = 1.5f;

  std::vector<eng::Vec3> motions;
  eng::ClipTransition attackAnimation;

  template <class V>
  void Fields(V& v) {
    ZipAttack::Fields(v);
    v("motions", motions);
    v("attackAnimation", attackAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void FixedUpdateState() override;
  void LateUpdateState() override;
  void ExitState() override;
  void HitCheck(int knockBackType) override;
  void MoveTowardEnemyEvent() override;

 protected:
  void OnZipStart() override;
  eng::Vec3 PullEnd(const eng::Vec3& p, const eng::Vec3& q, const EnemyBase& t) const override;
  void OnPulled() override;

 private:
  void ApplyAttackMotion();

  int motionIndex_ = 0;
  bool enableAttackMotionThisState_ = false;
};

}  // namespace game
