/*
 * Builds the menu scene on top of UiFixture and supplies the helpers its tests share. The setup
 * creates the ad controller and the UI objects, wires the latter into the shell and runs one step,
 * so a test starts with the menu and the rating dialog hidden. The helpers then find widgets by
 * path under a root, or count events in the service journal.
 */
#include "tests/game/ui/menu/menu_fixture.h"

#include <nlohmann/json.hpp>

#include "engine/ui/text.h"
#include "engine/video/video_clips.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/tracker_controller.h"

namespace game::test {

void MenuFixture::SetUp() {
  // Must come first: the canvas and shell used below are inherited.
  UiFixture::SetUp();
  controller = &CreateObject("Ads").AddComponent<IAAController>();
  quarlo::IAdService::Register(world(), &ads);
  input = &CreateObject("Input").AddComponent<InputManager>();
  hud = &CreateObject("InGame", canvas);
  menu = &CreateObject("Menu", canvas);
  menu->SetActive(false);
  rateUs = &CreateObject("RateUs", canvas);
  rateUs->SetActive(false);
  overlay = &CreateObject("Overlay", canvas);
  shell->inGameUI = hud;
  shell->menuUI = menu;
  shell->rateUsUI = rateUs;
  shell->overlayUI = overlay;
  Step();
}

void MenuFixture::PlayClipsAndLogAnalytics() {
  eng::VideoClips::SetDataDir(world(), SF_TEST_DATA_DIR);
  CreateObject("Tracker").AddComponent<Analytics::TrackerController>();
  StepSeconds(0.5f);
}

// Counts from the start of the journal, so tests that repeat an event compare differences.
int MenuFixture::EventCount(const std::string& name) {
  int count = 0;
  for (const std::string& line : platform::ServiceHub::Of(world()).journal().lines()) {
    const nlohmann::json entry = nlohmann::json::parse(line);
    if (entry.value("service", "") == "analytics" && entry.value("call", "") == "log_event" &&
        entry.value("name", "") == name)
      ++count;
  }
  return count;
}

void MenuFixture::Press(eng::GameObject& root, const std::string& path) {
  // A failed ASSERT leaves only this helper; the calling test runs on.
  ASSERT_TRUE(Child(root, path).GetComponent<eng::Button>()->Press()) << path;
  Step();
}

bool MenuFixture::Usable(eng::GameObject& root, const std::string& path) {
  const eng::Button* button = Child(root, path).GetComponent<eng::Button>();
  return button && button->interactable();
}

std::string MenuFixture::TextOf(eng::GameObject& root, const std::string& path) {
  eng::GameObject& object = Child(root, path);
  const eng::Text* text = object.GetComponent<eng::Text>();
  // The marker makes a failed comparison name the path.
  return text ? text->text() : "<no text on " + path + ">";
}

}  // namespace game::test

SF_REGISTER(game::test::MenuAds, "Test.MenuAds", SF_BASES(), SF_INTERFACES(quarlo::IAdService));
SF_REGISTER(game::test::CountingReward, "Test.CountingReward", SF_BASES(game::ItemBase));
