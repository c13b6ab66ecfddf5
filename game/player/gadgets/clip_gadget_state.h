#pragma once
// A gadget fired by a clip: the clip's Shoot events release what the gadget throws, its CanCombo
// event opens the window in which the gadget button fires again (a chained use that spends
// another charge), and its end hands over to the combat idle.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/player/gadgets/gadget_state_base.h"

namespace game {

class CombatManager;

class ClipGadgetState : public GadgetStateBase {
  SF_TYPE(ClipGadgetState)

  eng::ClipTransition gadgetAnimation;
  bool canCombo = false;  // set by the clip's CanCombo event
  bool gadget = false;    // the gadget input, copied each frame while canCombo

  template <class V>
  void Fields(V& v) {
    GadgetStateBase::Fields(v);
    v("gadgetAnimation", gadgetAnimation);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;

  // Clip events.
  void CanCombo() { canCombo = true; }
  virtual void Shoot(bool isLeft) { (void)isLeft; }

  const eng::AnimState& clipState() const { return clip_; }

 protected:
  CombatManager* Hub() const;
  // The hand bone of the shown model, or the player root where the model has none.
  eng::Vec3 HandPosition(bool isLeft) const;
  eng::Vec3 ModelForward() const;
  // The player root: shots fired from it pass through it.
  eng::Transform* Root() const;
  void PlaySwingSound() const;

 private:
  void PlayClip();

  eng::AnimState clip_;
};

}  // namespace game
