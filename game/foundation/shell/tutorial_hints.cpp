/*
 * Reaches the tutorial hints through the scene references and the UI manager, giving null when a
 * link is missing, and switches single hints on.
 */
#include "game/foundation/shell/tutorial_hints.h"

#include "engine/core/game_object.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

ITutorialHints* SceneTutorialHints(const eng::World& world) {
  SceneReferences* refs = SceneReferences::instance(world);
  SceneUIManager* ui = refs ? refs->sceneUIManager.Get() : nullptr;
  return ui ? ui->tutorialManager.Get() : nullptr;
}

void ShowHint(eng::GameObject* hint) {
  // A hint already on is left alone.
  if (hint && !hint->activeSelf()) hint->SetActive(true);
}

}  // namespace game
