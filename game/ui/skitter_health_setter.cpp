#include "game/ui/skitter_health_setter.h"

#include "game/enemies/bosses/health_bar.h"
#include "game/foundation/scene/scene_references.h"
#include "game/player/player/player_spawner.h"

namespace game {

void SkitterHealthSetter::Update() {
  SceneReferences* refs = SceneReferences::instance();
  auto* spawner = refs ? SceneReferences::As<PlayerSpawner>(refs->playerSpawner) : nullptr;
  PlayerManager* player = spawner ? spawner->player.Get() : nullptr;
  HealthBar* bar = GetComponent<HealthBar>();
  if (!player || !bar || !player->health) return;
  bar->unit = player->health;
  bar->SetEnabled(true);
  SetEnabled(false);
}

}  // namespace game

SF_REGISTER(game::SkitterHealthSetter, "Game.SkitterHealthSetter", SF_BASES(eng::Component));
