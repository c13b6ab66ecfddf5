#pragma once
// Scene loading by build index, for game code: each call names the world whose scenes it means.
#include <memory>

namespace eng {

class AsyncOperation;
class Scene;
class World;

class SceneManager {
 public:
  // Applies at the next frame boundary: the active scene is unloaded (persistent objects stay),
  // the new one is built, woken and made active. An index outside the build list is an error.
  static void LoadScene(World& world, int buildIndex);
  // nullptr (with an error) for an index outside the build list.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(World& world, int buildIndex);
  static Scene& GetActiveScene(const World& world);
  static int sceneCountInBuildSettings(const World& world);
};

}  // namespace eng
