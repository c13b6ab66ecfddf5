/*
 * Charges for a gadget on entry: UseGadget starts the cooldown and spends a charge on the gadget
 * data, then the achievement event is raised. Derived states call this EnterState first, so the
 * cost is paid before their own work, and paid again on each re-entry.
 */
#include "game/player/gadgets/gadget_state_base.h"

#include "game/foundation/assets/gadget.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"

namespace game {

void GadgetStateBase::EnterState(StateMachineController& stateMachine) {
  PlayerStateBase::EnterState(stateMachine);
  UseGadget();
  const SceneReferences* refs = SceneReferences::instance(world());
  if (AchievementObserver* observer = refs ? refs->achievementObserver.Get() : nullptr) {
    observer->onPlayerUseGadget.Raise();
  }
}

void GadgetStateBase::UseGadget() {
  // Without gadget data nothing is spent, though EnterState still raises the achievement event.
  if (!gadgetData) return;
  // The same divisor the recharge uses, so a started cooldown and its refills agree.
  gadgetData->SetCurrentCooldown(gadgetData->coolDown / SelectedCooldownDivisor(world()));
  gadgetData->DecreaseCharge(1);
}

}  // namespace game

SF_REGISTER(game::GadgetStateBase, "Game.GadgetStateBase", SF_BASES(game::PlayerStateBase));
