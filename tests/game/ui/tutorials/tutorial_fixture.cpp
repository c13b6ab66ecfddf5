/*
 * Puts the shipped tutorial stage, its shell and a tap driver into the menu scene, and gives the
 * tests ways to raise the level, tap and start a tutorial. SetUp has to run first, since the
 * others use the stage and driver it makes. Taps go to a point on the screen, so a covering object
 * can take them.
 */
#include "tests/game/ui/tutorials/tutorial_fixture.h"

#include "engine/prefs/prefs.h"
#include "engine/ui/rect_transform.h"

namespace game::test {

void TutorialFixture::SetUp() {
  MenuFixture::SetUp();
  PlayClipsAndLogAnalytics();
  stage = &Panel("TutorialStage");
  heroMenu = &At("HeroMenu");
  shell->menuUI = heroMenu;
  // The HUD button's own call goes to the scene's shell, which the stage does not hold.
  At("HeroMenuButton").GetComponent<eng::Button>()->onClick.Add([this] { shell->OpenMenu(); });
  ui = std::make_unique<eng::UiTestDriver>(world(), [this] { Step(); });
  Step();
}

void TutorialFixture::SetLevel(int level) {
  while (user->level() < level) {
    // Only the shortfall is added: with 100 needed and 30 held, 70. The level is read anew each
    // round, and one already reached adds nothing.
    const int needed = user->levelExpConfig->levelExp[static_cast<std::size_t>(user->level())];
    user->AddExp(needed - user->exp(), true, false);
  }
  Step();
}

void TutorialFixture::TapOn(eng::GameObject& object) {
  const auto corners = object.GetComponent<eng::RectTransform>()->ScreenCorners();
  eng::Vec2 centre{};
  for (const eng::Vec2& c : corners) centre = centre + c * 0.25f;
  ui->Tap(centre);
  Step();
}

bool TutorialFixture::Lifted(const eng::Button* button) {
  const eng::Canvas* canvas = button ? button->GetComponent<eng::Canvas>() : nullptr;
  return canvas && canvas->overrideSorting() &&
         canvas->sortingOrder() == Tutorial::kLiftedSortingOrder;
}

bool TutorialFixture::UntilStepKnown(Tutorial& t, int index) {
  return RunUntil([&] { return t.StepButton(index) != nullptr; }, 120);
}

void TutorialFixture::Enable(const std::string& name) {
  Tut(name).SetActive(true);
  Step();
}

}  // namespace game::test
