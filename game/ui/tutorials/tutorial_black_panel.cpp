/*
 * Moves a pointing hand onto the button of the tutorial's open step and passes a skip tap on to
 * that tutorial. The tutorial writes button and currentTutorial; Update polls button, restarts the
 * blink when it differs from the one followed so far, and places the hand every frame.
 */
#include "game/ui/tutorials/tutorial_black_panel.h"

#include "engine/core/named_ops.h"
#include "game/ui/tutorials/tutorial.h"

namespace game {

void TutorialBlackPanel::OnEnable() { currentBtn.Reset(); }

void TutorialBlackPanel::Update() {
  eng::Transform* target = button.Get();
  if (target && target != currentBtn.Get()) {
    currentBtn = target;
    // A blink still waiting for the previous button would switch the hand back on before this
    // one's wait is over.
    StopRoutine(blink_);
    blink_ = StartRoutine(BlinkHand());
  }
  eng::Transform* follow = currentBtn.Get();
  eng::Transform* pointer = hand.Get();
  if (follow && pointer) pointer->SetPosition(follow->position());
}

eng::Routine TutorialBlackPanel::BlinkHand() {
  if (eng::Transform* pointer = hand.Get()) pointer->gameObject().SetActive(false);
  co_await eng::RealSeconds{kHandBlinkSeconds};
  if (eng::Transform* pointer = hand.Get()) pointer->gameObject().SetActive(true);
}

void TutorialBlackPanel::SkipTutorial() {
  eng::GameObject* host = currentTutorial.Get();
  Tutorial* tutorial = host ? host->GetComponent<Tutorial>() : nullptr;
  if (!tutorial || tutorial->removed()) return;
  tutorial->CleanUp();
  tutorial->CompleteTutorial();
}

}  // namespace game

SF_REGISTER(game::TutorialBlackPanel, "Game.TutorialBlackPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::TutorialBlackPanel, eng::Component,
              eng::op("SkipTutorial", &game::TutorialBlackPanel::SkipTutorial))
