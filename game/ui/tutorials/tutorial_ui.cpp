#include "game/ui/tutorials/tutorial_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"
#include "game/ui/tutorials/player_state_checks.h"

namespace game {

bool TutorialUI::Done() const { return eng::Prefs::GetInt(world(), tutorialKey, 0) == 1; }

void TutorialUI::OnEnable() {
  if (Done()) {
    Hide();
    return;
  }
  if (pause) SetGamePaused(world(), true);
}

void TutorialUI::SetComplete() {
  eng::Prefs::SetInt(world(), tutorialKey, 1);
  if (complete) {
    // The callback may chain this very popup again: it runs from a copy.
    std::function<void()> callback = complete;
    callback();
  }
  if (pause) SetGamePaused(world(), false);
}

void TutorialUI::Update() {
  if (!PlayerIsDead(world())) return;
  // A popup that paused the game would freeze the hero's death, and with it the death panel
  // that would resume play: it lifts its pause as it goes.
  if (pause) SetGamePaused(world(), false);
  Hide();
}

}  // namespace game

SF_REGISTER(game::TutorialUI, "Game.TutorialUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::TutorialUI, eng::Component,
              eng::op("SetComplete", &game::TutorialUI::SetComplete),
              eng::op("Hide", &game::TutorialUI::Hide))
