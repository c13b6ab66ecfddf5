#pragma once
// The loading scene: a bar filled by time alone while the game scene loads in the background
// with its activation held, then the graphics start-up, then the game scene takes over.
#include <memory>

#include "engine/core/async_operation.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class LoadingManager : public eng::Component {
  SF_TYPE(LoadingManager)

  static constexpr float kStepSeconds = 0.1f;
  static constexpr float kStepFill = 0.012f;
  static constexpr int kFrameRate = 50;

  eng::Ref<eng::Image> progress;
  eng::Ref<eng::Text> version;

  template <class V>
  void Fields(V& v) {
    v("progress", progress);
    v("version", version);
  }

  void Awake() override;
  void Start() override;

  void LoadScene(int sceneIndex);
  eng::Routine IE_StartGame();

  const std::shared_ptr<eng::AsyncOperation>& scene() const { return scene_; }

 private:
  eng::Routine LoadRoutine(int sceneIndex);

  std::shared_ptr<eng::AsyncOperation> scene_;
};

}  // namespace game
