#pragma once
// The shell's surroundings for the panels that stop play: an ad controller over held ads, the
// input layer, the HUD, the hero menu, the rating dialog's object, the joystick, and a switched-off
// mission scheduler with three story missions. A suite adds its panels, then calls Rewire.
#include "engine/core/game_object.h"
#include "engine/ui/virtual_joystick.h"
#include "game/liveops/iaa_controller.h"
#include "game/missions/mission_manager.h"
#include "game/player/input/input_manager.h"
#include "game/ui/login_manager.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {

class ShellFixture : public UiFixture {
 protected:
  void SetUp() override;
  // The shell takes the scheduler's and the spawner's notices when it is enabled.
  void Rewire();
  // The controller raises its shield for half a second of real time before it asks for the ad.
  void UntilAdAsked() { StepSeconds(controller->waitForAdsBreak + 0.05f); }
  // Each case of a table starts as a new session would, outside any interstitial interval.
  void NextCase() { controller->doneAdsInterval = true; }

  HeldAds ads;
  IAAController* controller = nullptr;
  InputManager* input = nullptr;
  eng::GameObject* hud = nullptr;
  eng::GameObject* menu = nullptr;
  eng::GameObject* rateUs = nullptr;
  eng::VirtualJoystick* stick = nullptr;
  MissionManager* scheduler = nullptr;
  eng::GameObject* templates = nullptr;  // inactive: the story missions' templates
  LoginManager* login = nullptr;
};

}  // namespace game::test
