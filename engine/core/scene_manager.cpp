/*
 * Forwards each static call to the world passed in and holds no state of its own.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/async_operation.h"
#include "engine/core/world.h"

namespace eng {

void SceneManager::LoadScene(World& world, int buildIndex) { world.LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(World& world, int buildIndex) {
  return world.LoadSceneAsync(buildIndex);
}

// Even a const world hands out a mutable Scene; the reference must not outlive that world.
Scene& SceneManager::GetActiveScene(const World& world) { return world.activeScene(); }

int SceneManager::sceneCountInBuildSettings(const World& world) { return world.sceneCount(); }

}  // namespace eng
