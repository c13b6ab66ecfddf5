#include "game/foundation/loading/loading_manager.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/loading/graphics_startup.h"

namespace game {

void LoadingManager::Awake() {
  eng::Time::SetTargetFrameRate(world(), kFrameRate);
  if (eng::Text* label = version.Get()) {
    label->SetText("Version : " + std::string(eng::Application::version()));
  }
}

void LoadingManager::Start() { LoadScene(1); }

void LoadingManager::LoadScene(int sceneIndex) { StartRoutine(LoadRoutine(sceneIndex)); }

eng::Routine LoadingManager::LoadRoutine(int sceneIndex) {
  scene_ = eng::SceneManager::LoadSceneAsync(world(), sceneIndex);
  if (!scene_) co_return;  // the scene manager has said why
  scene_->allowSceneActivation = false;
  // The bar follows the clock, not the load: the screen stays up long enough to be read.
  while (true) {
    co_await eng::RealSeconds{kStepSeconds};
    eng::Image* bar = progress.Get();
    if (!bar) {
      // Nothing to wait for without a bar: say so once and let the game start.
      eng::Log::Error("LoadingManager on '" + gameObject().name() +
                      "': no progress bar (field 'progress'); the game scene starts without it");
      break;
    }
    bar->SetFillAmount(bar->fillAmount() + kStepFill);
    if (bar->fillAmount() >= 1) break;
  }
  StartRoutine(IE_StartGame());
}

eng::Routine LoadingManager::IE_StartGame() {
  co_await eng::NextFrame{};
  ApplyStartupGraphics(world());
  if (scene_) scene_->allowSceneActivation = true;
}

}  // namespace game

SF_REGISTER(game::LoadingManager, "Game.LoadingManager", SF_BASES(eng::Component));
