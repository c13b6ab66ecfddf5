#include "game/enemies/bosses/health_bar.h"

#include <algorithm>

namespace game {

float HealthBar::Share(const Health* health) {
  if (!health || health->maxHealth <= 0) return 0;
  const float share = static_cast<float>(health->health) / static_cast<float>(health->maxHealth);
  return std::clamp(share, 0.0f, 1.0f);
}

void HealthBar::Update() {
  if (eng::Image* image = fill.Get()) image->SetFillAmount(Share(unit.Get()));
}

}  // namespace game

SF_REGISTER(game::HealthBar, "Game.HealthBar", SF_BASES(eng::Component));
