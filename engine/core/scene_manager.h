#pragma once
// Scene loading by build index, for game code (reads the current world).
#include <memory>

namespace eng {

class AsyncOperation;
class Scene;

class SceneManager {
 public:
  // Applies at the next frame boundary: the active scene is unloaded (persistent objects stay),
  // the new one is built, woken and made active. An index outside the build list is an error.
  static void LoadScene(int buildIndex);
  // nullptr (with an error) for an index outside the build list.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
  static int sceneCountInBuildSettings();
};

}  // namespace eng
