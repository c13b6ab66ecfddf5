/*
 * Builds the objects the shell works with on top of the base fixture's world, then hands them to
 * the shell and to the shared references. The shell's fields are filled in only after every object
 * exists, and a suite calls Rewire once its own panels are in place.
 */
#include "tests/game/ui/shell_fixture.h"

#include "engine/ui/rect_transform.h"
#include "game/missions/mission.h"

namespace game::test {

void ShellFixture::SetUp() {
  UiFixture::SetUp();
  controller = &CreateObject("Ads").AddComponent<IAAController>();
  quarlo::IAdService::Register(world(), &ads);

  input = &CreateObject("Input").AddComponent<InputManager>();
  hud = &CreateObject("InGame", canvas);
  menu = &CreateObject("Menu", canvas);
  rateUs = &CreateObject("RateUs", canvas);
  rateUs->SetActive(false);
  eng::GameObject& stickObject = CreateObject("Joystick", canvas);
  stickObject.AddComponent<eng::RectTransform>();
  stick = &stickObject.AddComponent<eng::VirtualJoystick>();

  eng::GameObject& schedulerObject = CreateObject("MissionManager");
  schedulerObject.SetActive(false);  // switched off: nothing starts on its own
  scheduler = &schedulerObject.AddComponent<MissionManager>();
  templates = &CreateObject("Templates");
  templates->SetActive(false);
  // Their parent is inactive, so the missions are listed in story order without running.
  for (const char* name : {"Story0", "Story1", "Story2"}) {
    Mission& m = CreateObject(name, templates).AddComponent<Mission>();
    scheduler->mainMissions.push_back(&m);
  }
  refs->missionManager = scheduler;

  shell->inGameUI = hud;
  shell->menuUI = menu;
  shell->rateUsUI = rateUs;
  shell->joystick = stick;
  login = &canvas->AddComponent<LoginManager>();
}

// Enabling something already enabled does nothing, so it is switched off first.
void ShellFixture::Rewire() {
  shell->SetEnabled(false);
  shell->SetEnabled(true);
}

}  // namespace game::test
