#pragma once
// What the moves need of the combat hub on the player root (the component in the controller's
// `combatManager` field). The moving-about states reach attacks, skills, gadgets and dodges only
// through this, so they build without the combat library; a hero without a hub skips those
// entries. Every state returned may be null, which ChangeState turns into walking.
namespace game {

class GrabVictimState;
class PlayerStateBase;

class ICombatHub {
 public:
  // Clears the combo count (a plain hit, a hit reaction).
  virtual void ResetCombo() = 0;
  virtual GrabVictimState* ZavozGrabVictim() = 0;
  virtual GrabVictimState* ZedavOdiGrabVictim() = 0;

  // The attack button from the ground: the step index back to 0, the combo list chosen, and
  // the first step of that list.
  virtual PlayerStateBase* BeginCombo() = 0;
  // The selected skill state (the special button).
  virtual PlayerStateBase* SpecialState() = 0;
  // Whether the selected skill state may start in the air.
  virtual bool SpecialAllowedInAir() = 0;
  // The selected gadget state when it may start here (on the ground: not air-only; in the
  // air: not ground-only), else null.
  virtual PlayerStateBase* GadgetStateFor(bool airborne) = 0;
  virtual PlayerStateBase* ThrowSpinState() = 0;
  // One of the dodges, chosen from the stick.
  virtual PlayerStateBase* DodgeState() = 0;
  // The fighting stance that staggers and knock-downs end in.
  virtual PlayerStateBase* IdleState() = 0;
  // The low-stance idle that landings and attacks end in.
  virtual PlayerStateBase* IdleStateLow() = 0;
  // Whether the lock-on finder holds a live target (the air attack zips to it).
  virtual bool HasTarget() = 0;

 protected:
  ~ICombatHub() = default;
};

}  // namespace game
