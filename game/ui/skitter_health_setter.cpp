/*
 * Looks each frame for the hero, his health and the bar beside it; the unit is set before the bar
 * is enabled, so the bar starts bound.
 */
#include "game/ui/skitter_health_setter.h"

#include "game/enemies/bosses/health_bar.h"
#include "game/player/player/player_spawner.h"

namespace game {

void SkitterHealthSetter::Update() {
  PlayerManager* player = ScenePlayer(world());
  HealthBar* bar = GetComponent<HealthBar>();
  if (!player || !bar || !player->health) return;
  bar->unit = player->health;
  bar->SetEnabled(true);
  SetEnabled(false);
}

}  // namespace game

SF_REGISTER(game::SkitterHealthSetter, "Game.SkitterHealthSetter", SF_BASES(eng::Component));
