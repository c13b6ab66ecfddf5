#pragma once
// The menu tutorials' world: the menu fixture's scene with the shipped tutorial stage (the HUD's
// hero-menu button, the hero menu with its pages, and the step tutorials above them), the shell
// opening that menu, and taps that land where a finger would: on whatever is drawn on top.
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_test_driver.h"
#include "game/ui/tutorials/tutorial.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {

class TutorialFixture : public MenuFixture {
 protected:
  void SetUp() override;

  void SetLevel(int level);
  // The stage's object by its path below the stage root.
  eng::GameObject& At(const std::string& path) { return Child(*stage, path); }
  eng::GameObject& Tut(const std::string& name) { return At(name); }
  template <class T>
  T& TutorialOf(const std::string& name) {
    return *Tut(name).GetComponent<T>();
  }
  // A tap at the centre of the object's rect: it reaches what is drawn on top there.
  void TapOn(eng::GameObject& object);
  void TapOn(eng::Button* button) { TapOn(button->gameObject()); }
  bool Paused() const { return time->pause; }
  // The lifted look: a canvas of the button's own, drawn at the tutorials' order.
  static bool Lifted(const eng::Button* button);
  // Runs frames until the tutorial's step holds a button (the claim step fills in once the track
  // has built its rows).
  bool UntilStepKnown(Tutorial& t, int index);
  void Enable(const std::string& name);

  eng::GameObject* stage = nullptr;
  eng::GameObject* heroMenu = nullptr;
  std::unique_ptr<eng::UiTestDriver> ui;
};

}  // namespace game::test
