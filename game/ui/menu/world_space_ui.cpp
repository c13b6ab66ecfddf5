/*
 * Ties the active state of the shell's overlay to this component's enabled state, doing nothing
 * where there is no shell or overlay.
 */
#include "game/ui/menu/world_space_ui.h"

#include "engine/core/game_object.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

namespace {

void ShowOverlay(const eng::World& world, bool on) {
  SceneUIManager* shell = SceneUI(world);
  if (eng::GameObject* overlay = shell ? shell->overlayUI.Get() : nullptr) overlay->SetActive(on);
}

}  // namespace

void WorldSpaceUI::OnEnable() { ShowOverlay(world(), false); }
// The overlay's earlier state is not remembered, so one that was already hidden is shown too.
void WorldSpaceUI::OnDisable() { ShowOverlay(world(), true); }

}  // namespace game

SF_REGISTER(game::WorldSpaceUI, "Game.WorldSpaceUI", SF_BASES(eng::Component));
