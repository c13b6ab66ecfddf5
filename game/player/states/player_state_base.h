#pragma once
// Base of every hero state. The controller calls the slots; a state decides its own exits and
// hands over with StateMachineController::ChangeState, which runs at once inside the caller.
#include "engine/anim/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"

namespace game {

class StateMachineController;
class StatesRef;

class PlayerStateBase : public eng::Component {
  SF_TYPE(PlayerStateBase)

  bool isInvulnerable = false;  // hits are ignored while current or layered
  bool canBeStaggered = true;   // false: ordinary hits play as a layered reaction
  float elapsedTime = 0;        // scaled seconds since entry
  eng::Ref<StateMachineController> fsm;
  eng::Ref<StatesRef> statesRef;
  eng::Ref<eng::Rigidbody> rb;
  eng::Ref<eng::AnimationPlayer> animPlayer;
  eng::Ref<eng::Transform> model;

  template <class V>
  void Fields(V& v) {
    v("isInvulnerable", isInvulnerable);
    v("canBeStaggered", canBeStaggered);
  }

  void Awake() override;

  virtual void EnterState(StateMachineController& stateMachine);
  virtual void UpdateState();
  virtual void FixedUpdateState() {}
  virtual void LateFixedUpdateState() {}
  virtual void LateUpdateState() {}
  virtual void ExitState();
  virtual void CollisionEnter(const eng::Collision& collision) { (void)collision; }
  virtual void TriggerEnter(eng::Collider& collider) { (void)collider; }
  virtual void TriggerExit(eng::Collider& collider) { (void)collider; }
  virtual void DrawGizmos() {}
  virtual void AnimatorMove() {}
};

}  // namespace game
