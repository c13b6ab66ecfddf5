#include "game/foundation/shell/scene_ui_manager.h"

#include <charconv>
#include <cstdio>

#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& widget, bool on) {
  if (eng::GameObject* o = widget.Get()) o->SetActive(on);
}

}  // namespace

void SceneUIManager::ShowZip() {
  Show(zipMission, true);
  Show(zipGame, false);
}

void SceneUIManager::HideZip() {
  Show(zipMission, false);
  Show(zipGame, true);
}

std::string SceneUIManager::ClockText(int seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60, seconds % 60);
  return text;
}

void SceneUIManager::UpdateTimer(std::string_view seconds) {
  int whole = 0;
  const char* end = seconds.data() + seconds.size();
  const auto [stop, error] = std::from_chars(seconds.data(), end, whole);
  const bool shown = !seconds.empty() && error == std::errc{} && stop == end;
  Show(clockBar, shown);
  if (!shown) return;
  if (eng::Text* text = clockText.Get()) text->SetText(ClockText(whole));
}

void SceneUIManager::ShowBlackPanel(float seconds) { StartRoutine(BlackPanelFade(seconds)); }

namespace {

// The tween belongs to the group, so it never outlives it.
void FadeGroup(eng::CanvasGroup& group, float alpha, float seconds) {
  eng::CanvasGroup* target = &group;
  eng::Tween::To<float>(
      group, [target] { return target->alpha(); }, [target](float a) { target->SetAlpha(a); },
      alpha, seconds);
}

}  // namespace

eng::Routine SceneUIManager::BlackPanelFade(float seconds) {
  constexpr float kFade = 0.2f;
  eng::CanvasGroup* panel = blackPanel.Get();
  if (!panel) co_return;
  panel->SetAlpha(0);
  FadeGroup(*panel, 1, kFade);
  co_await eng::Seconds{seconds};
  if (eng::CanvasGroup* still = blackPanel.Get()) FadeGroup(*still, 0, kFade);
}

}  // namespace game
