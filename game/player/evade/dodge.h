#pragma once
// The quick sidestep, one instance per direction. It slides at a fixed speed until the clip's
// "StopMove", tells the enemies targeting the hero that their pending strikes miss, and, when an
// enemy that announced a strike stands close, turns toward it and ends in a counter strike on it
// (once the counter skill is owned).
#include <cstdint>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "game/player/states/player_state_base.h"

namespace game {

class Damageble;
class Skill;

enum class DodgeDirection : std::int32_t { Front = 0, Back = 1, Left = 2, Right = 3 };

class Dodge : public PlayerStateBase {
  SF_TYPE(Dodge)

  static constexpr float kCounterReach = 5;  // m from the hero to the attacker's chest
  static constexpr float kTurnSeconds = 0.4f;

  DodgeDirection dodgeDirection = DodgeDirection::Front;
  float dodgeSpeed = 0;
  eng::ClipTransition dodgeAnimation;  // carries "StopMove"
  Skill* counterSkillData = nullptr;

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("dodgeDirection", dodgeDirection);
    v("dodgeSpeed", dodgeSpeed);
    v("dodgeAnimation", dodgeAnimation);
    v("counterSkillData", counterSkillData);
  }

  void EnterState(StateMachineController& stateMachine) override;
  void UpdateState() override;
  void ExitState() override;

  // The first announcer whose chest lies within reach of the hero, in the list's order.
  Damageble* FindCounterCandidate() const;
  Damageble* counterCandidate() const { return candidate_.Get(); }
  bool endsInCounter() const { return counterEnd_; }

 private:
  void ChooseEnd(StateMachineController& stateMachine);
  void StopMove();
  eng::Vec3 SlideDirection() const;
  bool CounterUnlocked() const;

  eng::Vec3 moveDirection_;
  eng::Ref<Damageble> candidate_;
  bool counterEnd_ = false;
  eng::AnimState clip_;
  eng::Tween turn_;
};

}  // namespace game
