#include "engine/core/scene_manager.h"

#include "engine/core/async_operation.h"
#include "engine/core/world.h"

namespace eng {

void SceneManager::LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  return World::Current().LoadSceneAsync(buildIndex);
}

Scene& SceneManager::GetActiveScene() { return World::Current().activeScene(); }

int SceneManager::sceneCountInBuildSettings() { return World::Current().sceneCount(); }

}  // namespace eng
