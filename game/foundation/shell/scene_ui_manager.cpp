#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& widget, bool on) {
  if (eng::GameObject* o = widget.Get()) o->SetActive(on);
}

}  // namespace

void SceneUIManager::ShowZip() {
  Show(zipMission, true);
  Show(zipGame, false);
}

void SceneUIManager::HideZip() {
  Show(zipMission, false);
  Show(zipGame, true);
}

}  // namespace game
