/*
 * Reuses one object for successive notices: a routine waits, then starts a tween whose completion
 * deactivates the object.
 */
#include "game/ui/mission_hud/emergecies_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

void EmergeciesUI::SetNotification(const std::string& message, const std::string& iconSprite) {
  if (eng::Text* label = text.Get()) label->SetText(message);
  if (eng::Image* picture = icon.Get()) picture->SetSprite(iconSprite);
  // The earlier notice may be waiting or already shrinking, so both stages are stopped.
  shrink_.Kill();
  StopRoutine(timer_);
  // A shrink killed halfway leaves the scale below 1.
  transform().SetLocalScale({1, 1, 1});
  gameObject().SetActive(true);
  timer_ = StartRoutine(HideLater());
}

eng::Routine EmergeciesUI::HideLater() {
  co_await eng::Seconds{kShowSeconds};
  shrink_ = eng::Tween::Scale(transform(), 0.0f, kShrinkSeconds).OnComplete([this] {
    gameObject().SetActive(false);
  });
}

}  // namespace game

SF_REGISTER(game::EmergeciesUI, "Game.EmergeciesUI", SF_BASES(eng::Component));
