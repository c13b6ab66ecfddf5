/*
 * Passes the two failure buttons to the shell as a single flag, true for a retry and false to
 * carry on; without a shell in the scene a press does nothing.
 */
#include "game/ui/panels/fail_panel.h"

#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

void FailPanel::Retry() {
  if (SceneUIManager* shell = SceneUI(world())) shell->CloseFailed(true);
}

void FailPanel::Continue() {
  if (SceneUIManager* shell = SceneUI(world())) shell->CloseFailed(false);
}

}  // namespace game

SF_REGISTER(game::FailPanel, "Game.FailPanel", SF_BASES(eng::Component));
SF_OPERATIONS(game::FailPanel, eng::Component, eng::op("Retry", &game::FailPanel::Retry),
              eng::op("Continue", &game::FailPanel::Continue))
