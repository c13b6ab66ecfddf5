/*
 * Runs the fast dive and its trick variant as states of the player's state machine. EnterState
 * notes the start height and raises the speed cap, GetInput fills the buttons that Rules reads,
 * and ExitState puts the cap back. Rules is a priority list: an exit that succeeds returns, so
 * later buttons are not looked at in that frame. DiveTrick builds on the same flow and adds timed
 * experience.
 */
#include "game/player/air/dive.h"

#include "engine/core/time.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/air/air_rules.h"
#include "game/player/air/drop_rules.h"
#include "game/player/input/input_manager.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

void Dive::EnterState(StateMachineController& stateMachine) {
  AirState::EnterState(stateMachine);
  initialHeight = air::BeginDrop(*this, fallAnimations.items);
  if (SFXManager* sound = air::Sound(*this)) sound->PlayWindAmbient(true);
  // The old cap is kept before it is raised, because ExitState restores it; otherwise a later dive
  // would start from this one's raised cap.
  defaultMaxVelocity = maxOffGroundVelocity;
  if (const eng::Rigidbody* body = rb.Get()) {
    maxOffGroundVelocity = air::RaisedCap(defaultMaxVelocity, body->velocity(), kMaxRaisedCap);
  }
}

void Dive::GetInput() {
  AirState::GetInput();
  buttons.Read(world());
}

void Dive::UpdateState() {
  AirState::UpdateState();
  Rules();
}

void Dive::Rules() {
  StateMachineController* machine = fsm.Get();
  const StatesRef* states = statesRef.Get();
  if (!machine || !states) return;
  if (buttons.glide && air::GadgetTest(*this)) return;
  if (air::TouchDown(*this, initialHeight)) return;
  if (buttons.special && air::SpecialTest(*this) != air::Gate::Pass) return;
  if (buttons.swing) {
    const bool swung =
        isReversed
            ? air::SwingRequest(*this, swingMaxHeight, nullptr, states->swingFromReverse.Get())
            : air::SwingRequest(*this, swingMaxHeight, states->swingFromGround.Get(),
                                states->swing.Get());
    if (swung) return;
  }
  if (buttons.trick && StartTrick()) return;
  if (buttons.dodge) {
    machine->ChangeState(isReversed ? states->airZipDiveReverse.Get() : states->airZipDive.Get());
    return;
  }
  air::AttackTest(*this, buttons.attack);
}

bool Dive::StartTrick() {
  // An empty list is refused when the data loads; one built in code still must not be indexed.
  if (diveTrickStates.empty()) return false;
  const int i = air::RandomIndex(*this, diveTrickStates.size());
  PlayerStateBase* next = diveTrickStates.At(i)->Get();
  return next && fsm && fsm->ChangeState(next);
}

void Dive::ExitState() {
  AirState::ExitState();
  air::EndDrop(*this);
  maxOffGroundVelocity = defaultMaxVelocity;
}

void DiveTrick::GetInput() {
  Dive::GetInput();
  // Cleared after the base has read the buttons, so the inherited Rules never gets to StartTrick.
  buttons.trick = false;
}

void DiveTrick::UpdateState() {
  Dive::UpdateState();
  air::TrickReward(world(), expRewardTimer, eng::Time::deltaTime(world()));
}

void air::TrickReward(eng::World& world, float& timer, float dt) {
  timer -= dt;
  // With dt at 0.25 the timer goes 0.75, 0.5, 0.25, 0 and pays on the fifth call, at -0.25, since
  // 0 still counts as running. One call pays at most once, and the timer restarts even without a
  // save.
  if (timer >= 0) return;
  if (UserData* save = SceneUserData(world)) save->AddExp(kTrickExp, true, true);
  timer = 1;
}

}  // namespace game

SF_REGISTER(game::Dive, "Game.Dive", SF_BASES(game::AirState));
SF_REGISTER(game::DiveTrick, "Game.DiveTrick", SF_BASES(game::Dive));
