#pragma once
// The shooting gadgets (web shots, shock shots): each Shoot event of the clip fires one shot from
// a hand, homing on the enemy locked on at entry, or straight along the model's facing without
// one. The members differ only in how a shot is turned when it is spawned.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/tween/tween.h"
#include "game/player/gadgets/clip_gadget_state.h"

namespace game {

class EnemyBase;

class ShotGadgetState : public ClipGadgetState {
  SF_TYPE(ShotGadgetState)

  static constexpr float kTurnSeconds = 0.2f;
  static constexpr float kAimHeight = 1;  // above the target's root

  eng::TemplateRef webProjectile;
  eng::Ref<EnemyBase> target;

  template <class V>
  void Fields(V& v) {
    ClipGadgetState::Fields(v);
    v("webProjectile", webProjectile);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void ExitState() override;
  void Shoot(bool isLeft) override;

 protected:
  virtual eng::Quat ShotRotation() const { return eng::Quat::identity; }

 private:
  void FaceTarget(const EnemyBase& enemy);

  eng::Tween turn_;
};

}  // namespace game
