/*
 * Sets the scene's fog from the stored view distance when the component starts, taking 0.5 if none
 * is stored.
 */
#include "game/foundation/scene/game_config.h"

#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "engine/render_scene/render_scene.h"

namespace game {

FogRange FogForRenderDistance(float renderDistance) {
  // A setting of 0.8 gives (0.8 + 0.5) * 100 = 130, so fog runs to 280.
  const float start = (renderDistance + 0.5f) * 100.0f;
  return {start, start + 150.0f};
}

void GameConfig::Start() {
  const FogRange fog = FogForRenderDistance(eng::Prefs::GetFloat(world(), "RenderDistance", 0.5f));
  eng::Environment& environment = world().Service<eng::RenderScene>().environment();
  environment.fogStartDistance = fog.start;
  environment.fogEndDistance = fog.end;
}

}  // namespace game

SF_REGISTER(game::GameConfig, "Game.GameConfig", SF_BASES(eng::Component));
