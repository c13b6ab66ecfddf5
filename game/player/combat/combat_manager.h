#pragma once
// The hero's combat hub, on the player root beside the state machine: the combo lists and the
// step index, the leap attacks, dodges, counters, the selected skill and gadget states, the damage
// roll and the combo count with its time-out. It does nothing by itself each frame; the states
// call it.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/layer_mask_field.h"
#include "game/player/combat/skill_state_info.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/grab_victim_state.h"
#include "game/player/states/player_state_base.h"

namespace game {

class Attack;
class CombatTargetFinder;
class EnemyBase;
class Gadget;
class Skill;
class SkillManager;

using StateList = std::vector<eng::Ref<PlayerStateBase>>;

class CombatManager : public eng::Component, public ICombatHub {
  SF_TYPE(CombatManager)

  static constexpr float kComboTimeout = 3;  // game seconds after the last hit or attack end
  static constexpr float kDamageSpread = 0.1f;

  StateList attackCombo;
  StateList attackCombo2;
  Skill* attackCombo2SkillData = nullptr;
  int currentAttackIndex = 0;
  float normalAttackRange = 12;
  std::vector<eng::Ref<Attack>> leapAttacks;  // by maxReach, ascending, from the first frame
  eng::Ref<PlayerStateBase> dodgeFront;
  eng::Ref<PlayerStateBase> dodgeBack;
  eng::Ref<PlayerStateBase> dodgeLeft;
  eng::Ref<PlayerStateBase> dodgeRight;
  eng::Ref<PlayerStateBase> ultimate;
  eng::Ref<PlayerStateBase> special;
  StateList skills;  // each an ISkillStateInfo
  eng::Ref<PlayerStateBase> diveAttack;
  StateList counters;
  eng::Ref<PlayerStateBase> idleState;
  eng::Ref<PlayerStateBase> idleStateLow;
  eng::Ref<PlayerStateBase> throwSpin;
  eng::Ref<PlayerStateBase> gadget;
  StateList gadgetStates;  // each an IGadgetStateInfo
  eng::Ref<GrabVictimState> zavozGrabVictim;
  eng::Ref<GrabVictimState> zedavOdiGrabVictim;
  eng::LayerMask enemyLayer;
  eng::Ref<CombatTargetFinder> targetFinder;
  int currentCombo = 0;

  template <class V>
  void Fields(V& v) {
    v("attackCombo", attackCombo);
    v("attackCombo2", attackCombo2);
    v("attackCombo2SkillData", attackCombo2SkillData);
    v("normalAttackRange", normalAttackRange);
    v("leapAttacks", leapAttacks);
    v("dodgeFront", dodgeFront);
    v("dodgeBack", dodgeBack);
    v("dodgeLeft", dodgeLeft);
    v("dodgeRight", dodgeRight);
    v("ultimate", ultimate);
    v("skills", skills);
    v("diveAttack", diveAttack);
    v("counters", counters);
    v("idleState", idleState);
    v("idleStateLow", idleStateLow);
    v("throwSpin", throwSpin);
    v("gadgetStates", gadgetStates);
    v("zavozGrabVictim", zavozGrabVictim);
    v("zedavOdiGrabVictim", zedavOdiGrabVictim);
    v("enemyLayer", enemyLayer);
    v("targetFinder", targetFinder);
  }

  void Start() override;

  void SetSkill(const Skill* skillData);
  void SetGadget(const Gadget* gadgetData);
  // The first leap attack (by reach) that reaches dist; null, with a log line, when none does.
  Attack* DecideLeapAttack(float dist);
  void SetTarget(EnemyBase* enemy);
  void ResetCombo() override;
  void IncreaseCombo();
  void SetComboTimeout();
  PlayerStateBase* GetGadgetState() const;
  PlayerStateBase* GetDodgeDirection() const;
  // Null when there are no counters.
  PlayerStateBase* GetCounter();
  void ShuffleCombo();
  // The combo list of the current combo (empty until the first shuffle).
  const StateList& ChoosenCombo() const;
  // The step at the index, wrapped to 0 (with a new list drawn) when it ran past the end.
  PlayerStateBase* StepAtIndex();
  int GetNormalAttackDamage(float multiplier);
  bool ComboTimeoutRunning() const;

  // ICombatHub
  GrabVictimState* ZavozGrabVictim() override { return zavozGrabVictim.Get(); }
  GrabVictimState* ZedavOdiGrabVictim() override { return zedavOdiGrabVictim.Get(); }
  PlayerStateBase* BeginCombo() override;
  PlayerStateBase* SpecialState() override { return special.Get(); }
  bool SpecialAllowedInAir() override;
  PlayerStateBase* GadgetStateFor(bool airborne) override;
  PlayerStateBase* ThrowSpinState() override { return throwSpin.Get(); }
  PlayerStateBase* DodgeState() override { return GetDodgeDirection(); }
  PlayerStateBase* IdleState() override { return idleState.Get(); }
  PlayerStateBase* IdleStateLow() override { return idleStateLow.Get(); }
  bool HasTarget() override;

 private:
  eng::Routine ComboTimeout();
  void ShowGlider(const IGadgetStateInfo& chosen);
  SkillManager* Focus() const;

  bool secondList_ = false;
  eng::RoutineHandle timeOutCombo_;
};

}  // namespace game
