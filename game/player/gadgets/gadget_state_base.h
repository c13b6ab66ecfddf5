#pragma once
// Base of every gadget state: entering it fires the gadget once (its cooldown starts, cut by the
// worn skin's bonus, and one charge is spent) and it tells the hub which gadget it performs and
// from where it may be entered.
#include "engine/data/register_type.h"
#include "game/foundation/assets/gadget.h"
#include "game/player/combat/skill_state_info.h"
#include "game/player/states/player_state_base.h"

namespace game {

class GadgetStateBase : public PlayerStateBase, public IGadgetStateInfo {
  SF_TYPE(GadgetStateBase)

  Gadget* gadgetData = nullptr;
  bool onlyGround = true;  // airborne states may not enter this state
  bool onlyAir = false;    // ground states may not enter this state

  template <class V>
  void Fields(V& v) {
    PlayerStateBase::Fields(v);
    v("gadgetData", gadgetData);
    v("onlyGround", onlyGround);
    v("onlyAir", onlyAir);
  }

  void EnterState(StateMachineController& stateMachine) override;

  const Gadget* GadgetData() const override { return gadgetData; }
  bool OnlyGround() const override { return onlyGround; }
  bool OnlyAir() const override { return onlyAir; }
  bool IsGlideSwitcher() const override { return false; }

 private:
  void UseGadget();
};

}  // namespace game
