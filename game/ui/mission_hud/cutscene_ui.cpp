/*
 * Shows or hides the dodge button, relays its press to the listeners, and releases the hero's
 * dodge input kDismissDelay after each ShowDodgeBtn call.
 */
#include "game/ui/mission_hud/cutscene_ui.h"

#include "engine/core/named_ops.h"
#include "game/player/input/input_manager.h"

namespace game {

void CutsceneUI::ShowDodgeBtn(bool isActive) {
  if (eng::GameObject* button = dodge.Get()) button->SetActive(isActive);
  // Runs even when no button is set; the string has to match the operation name registered below.
  Invoke("DismissDodge", kDismissDelay);
}

void CutsceneUI::OnDodgePressed() {
  if (!dodgePressed.empty()) dodgePressed.Raise();
}

void CutsceneUI::DismissDodge() {
  if (InputManager* input = InputManager::instance(world())) input->DodgeReleased();
}

}  // namespace game

SF_REGISTER(game::CutsceneUI, "Game.CutsceneUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::CutsceneUI, eng::Component,
              eng::op("DodgePressed", &game::CutsceneUI::OnDodgePressed),
              eng::op("DismissDodge", &game::CutsceneUI::DismissDodge))
