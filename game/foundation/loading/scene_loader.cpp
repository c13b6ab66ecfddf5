#include "game/foundation/loading/scene_loader.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace game {

void SceneLoader::Awake() {
  eng::Time::SetTargetFrameRate(world(), 60);
  // The first one keeps the post; a later copy removes itself.
  if (!eng::InstanceSlotOf<SceneLoader>(world()).KeepFirst(*this)) {
    world().Destroy(gameObject());
    return;
  }
  // The scene this object came with is the one the start began in; while it is being built the
  // world's active scene is still the one before it.
  const bool startedElsewhere = gameObject().scene().buildIndex() != 0;
  world().DontDestroyOnLoad(gameObject());
  if (startedElsewhere) eng::SceneManager::LoadScene(world(), 0);
}

void SceneLoader::OnDestroy() { eng::ReleaseInstance(world(), *this); }

}  // namespace game

SF_REGISTER(game::SceneLoader, "Game.SceneLoader", SF_BASES(eng::Component));
SF_REGISTER(game::MenuManager, "Game.MenuManager", SF_BASES(eng::Component));
