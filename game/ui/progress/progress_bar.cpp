/*
 * Writes the image's fill amount into the label every frame, as long as both references are set.
 */
#include "game/ui/progress/progress_bar.h"

#include <cstdio>

namespace game {

std::string ProgressBar::Percent(float fill) {
  char out[32];
  // The doubled sign prints a single one: 0.5 gives "50.0%".
  std::snprintf(out, sizeof out, "%.1f%%", static_cast<double>(fill) * 100.0);
  return out;
}

void ProgressBar::Update() {
  const eng::Image* fill = progress.Get();
  eng::Text* label = progressText.Get();
  if (fill && label) label->SetText(Percent(fill->fillAmount()));
}

}  // namespace game

SF_REGISTER(game::ProgressBar, "Game.ProgressBar", SF_BASES(eng::Component));
