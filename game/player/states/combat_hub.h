#pragma once
// What the state machine needs of the combat hub on the player root: clearing the combo on a
// plain hit and the two boss-grab victim states, which live with the attack states.
namespace game {

class GrabVictimState;

class ICombatHub {
 public:
  virtual void ResetCombo() = 0;
  virtual GrabVictimState* ZavozGrabVictim() = 0;
  virtual GrabVictimState* ZedavOdiGrabVictim() = 0;

 protected:
  ~ICombatHub() = default;
};

}  // namespace game
