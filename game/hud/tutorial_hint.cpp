/*
 * Adds up real time after each switch-on and, at showSeconds, stores the seen flag and hides the
 * object.
 */
#include "game/hud/tutorial_hint.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace game {

bool TutorialHint::Seen() const { return !seenKey.empty() && eng::Prefs::GetInt(seenKey, 0) == 1; }

void TutorialHint::OnEnable() {
  // Restarting the count gives a hint that was hidden early its full time on the next switch-on.
  shownFor_ = 0;
  if (Seen()) gameObject().SetActive(false);
}

void TutorialHint::Update() {
  shownFor_ += eng::Time::unscaledDeltaTime(world());
  if (shownFor_ < showSeconds) return;
  if (!seenKey.empty()) eng::Prefs::SetInt(seenKey, 1);
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::TutorialHint, "Game.TutorialHint", SF_BASES(eng::Component));
