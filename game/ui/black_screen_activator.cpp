/*
 * Asks the shell for a black-panel fade whenever the component is enabled; in a world without a
 * shell nothing happens.
 */
#include "game/ui/black_screen_activator.h"

#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

void BlackScreenActivator::OnEnable() {
  if (SceneUIManager* shell = SceneUI(world())) shell->ShowBlackPanel(kFadeSeconds);
}

}  // namespace game

SF_REGISTER(game::BlackScreenActivator, "Game.BlackScreenActivator", SF_BASES(eng::Component));
