#include "game/ui/mission_hud/stop_racing_mission_ui.h"

#include "engine/ui/off_screen_target.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& widget, bool on) {
  if (eng::GameObject* o = widget.Get()) o->SetActive(on);
}

bool HeroRidesCar(const eng::World& world) {
  const PlayerManager* hero = ScenePlayer(world);
  const StateMachineController* fsm = hero ? hero->fsm.Get() : nullptr;
  const StatesRef* states = fsm ? fsm->stateRef.Get() : nullptr;
  const PlayerStateBase* ride = states ? states->carAction.Get() : nullptr;
  return ride && fsm->GetCurrentState() == ride;
}

}  // namespace

void StopRacingMissionUI::SetCarMarker(bool on) const {
  eng::Component* theCar = car.component();
  auto* marker = theCar ? theCar->GetComponentInChildren<eng::OffScreenTarget>(true) : nullptr;
  if (marker) marker->SetEnabled(on);
}

void StopRacingMissionUI::Validate() const {
  if (ButtonValidator* v = validator.Get()) v->Validate();
}

void StopRacingMissionUI::ShowZip() {
  Show(zipMission, true);
  Show(zipGame, false);
  SetCarMarker(false);
}

void StopRacingMissionUI::HideZip() {
  Show(zipMission, false);
  Show(zipGame, true);
  Validate();
  if (!HeroRidesCar(world())) SetCarMarker(true);
}

void StopRacingMissionUI::ShowAttack() {
  Show(attackMission, true);
  Show(attackGame, false);
}

void StopRacingMissionUI::HideAttack() {
  // The brake is usually still held as the car stands and the ride ends: the button goes from
  // under the finger and never hears it lift, so the attack it pressed is let go here, or the
  // hero would go on punching the air until the next press.
  if (eng::GameObject* brake = attackMission.Get(); brake && brake->activeSelf()) {
    if (InputManager* input = InputManager::instance(world())) input->AttackReleased();
  }
  Show(attackMission, false);
  Show(attackGame, true);
  Validate();
}

}  // namespace game

SF_REGISTER(game::StopRacingMissionUI, "Game.StopRacingMissionUI", SF_BASES(eng::Component));
