/*
 * Carries an attempt from OnEnable to its verdict. Update refreshes the clock and explodes the
 * panel at zero. Explode and Succeed share the ended flag, so the first of them decides; its
 * routine then waits before the panel hides and the widget is told.
 */
#include "game/ui/bomb/defuse_panel.h"

#include <algorithm>
#include <cmath>

#include "game/missions/defuse_bomb_mission.h"
#include "game/ui/bomb/defuse_bomb_ui.h"

namespace game {

std::string DefusePanel::ClockText(float secondsLeft) {
  const float r = std::isnan(secondsLeft) ? 0.0f : std::max(0.0f, secondsLeft);
  // Capped first, because casting a float too large for long is undefined. 125.7 becomes 125 and
  // reads "2:5".
  const long s = static_cast<long>(std::floor(std::min(r, 1e9f)));
  return std::to_string(s / 60) + ":" + std::to_string(s % 60);
}

void DefusePanel::OnEnable() {
  ended = false;
  // Matches no time from 0 up, so the first ShowTimeLeft of an attempt writes the text.
  shownSeconds_ = -1;
  if (eng::GameObject* fx = boomFx.Get()) fx->SetActive(false);
  SetUp();
  ShowTimeLeft();  // from the first frame the panel is seen
}

void DefusePanel::Update() {
  // The mission is tested first: without one ShowTimeLeft returns 0, which would explode the
  // panel.
  if (mission.Get() && ShowTimeLeft() <= 0) Explode();
}

float DefusePanel::ShowTimeLeft() {
  const DefuseBombMission* bomb = mission.Get();
  if (!bomb) return 0;
  const float r = bomb->TimeLeft();
  const int seconds = static_cast<int>(std::floor(r));
  if (seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    if (eng::Text* text = timeLeft.Get()) text->SetText(ClockText(r));
  }
  return r;
}

void DefusePanel::Explode() {
  if (ended) return;
  // Set before the routine starts, as Update calls Explode again on each frame the clock stays at
  // zero.
  ended = true;
  StartRoutine(ExplodeRoutine());
}

void DefusePanel::Succeed() {
  if (ended) return;
  ended = true;
  StartRoutine(SuccessRoutine());
}

eng::Routine DefusePanel::ExplodeRoutine() {
  if (eng::GameObject* fx = boomFx.Get()) fx->SetActive(true);
  co_await eng::Seconds{kEndSeconds};
  if (eng::GameObject* fx = boomFx.Get()) fx->SetActive(false);
  ReportFailure();
}

eng::Routine DefusePanel::SuccessRoutine() {
  co_await eng::Seconds{kEndSeconds};
  ReportSuccess();
}

void DefusePanel::ReportSuccess() {
  // Hidden before the widget hears, so the widget's own OnDisable finds this panel already closed.
  gameObject().SetActive(false);
  if (DefuseBombUI* widget = defuseBombUI.Get()) widget->DefuseSuccess();
}

void DefusePanel::ReportFailure() {
  gameObject().SetActive(false);
  if (DefuseBombUI* widget = defuseBombUI.Get()) widget->DefuseFailed();
}

}  // namespace game

SF_REGISTER(game::DefusePanel, "Game.DefusePanel", SF_BASES(eng::Component));
