/*
 * Publishes a hover spot and a bubble scale each frame, which other components read through the
 * world's instance slot: Follow moves toward targetPos and AuroScale eases toward maxScale. Speech
 * and activation calls go on to the bot and do nothing when there is none.
 */
#include "game/player/companion/companion_manager.h"

#include "game/player/companion/companion_bot.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void CompanionManager::Awake() {
  eng::InstanceSlotOf<CompanionManager>(world()).TakeLatest(*this);  // the latest that wakes wins
  fsm_ = GetComponent<StateMachineController>();
}

void CompanionManager::OnDestroy() { eng::ReleaseInstance(world(), *this); }

void CompanionManager::Update() { ChooseHoverSpot(); }

void CompanionManager::ChooseHoverSpot() {
  // Attacking wins over the state lists: an attack listed as a swing still hovers for combat.
  const StateChecker* checker = stateChecker.Get();
  if (checker && checker->IsAttacking()) {
    targetPos = combatingPos;
    maxScale = kAttackingScale;
    return;
  }
  // Set again in each frame without an attack, so the target returns from 270 to 450 once the
  // attack is over.
  maxScale = kNormalScale;
  const StateMachineController* fsm = fsm_.Get();
  const PlayerStateBase* current = fsm ? fsm->GetCurrentState() : nullptr;
  // Swinging is tested first, so a state found in both lists hovers at swingingPos.
  if (IsListed(swingStates, current)) {
    targetPos = swingingPos;
  } else if (IsListed(climbingStates, current)) {
    targetPos = climbingPos;
  } else {
    targetPos = normalPos;
  }
}

void CompanionManager::Say(std::string_view message, float size, bool playSound) {
  if (CompanionBot* b = bot.Get()) b->SayCustomMessage(message, size, playSound);
}

void CompanionManager::StopSaying() {
  if (CompanionBot* b = bot.Get()) b->StopSaying();
}

void CompanionManager::BringOutBot() {
  if (CompanionBot* b = bot.Get()) b->gameObject().SetActive(true);
}

}  // namespace game

SF_REGISTER(game::CompanionManager, "Game.CompanionManager", SF_BASES(eng::Component));
