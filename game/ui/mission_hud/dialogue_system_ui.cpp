/*
 * Opens and closes the dialogue box around one conversation line at a time. ShowDialog takes the
 * controls away and fills the box, HideDialog undoes both, and a tap only raises dialogClick,
 * leaving the next step to its listener. ShowDialog can be called again while the box is open,
 * since each call overwrites the previous line.
 */
#include "game/ui/mission_hud/dialogue_system_ui.h"

#include "engine/core/named_ops.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_records.h"
#include "game/player/input/input_manager.h"

namespace game {

namespace {

void LockInput(const eng::World& world, bool locked) {
  // A plain flag without a count: one HideDialog unlocks the input however many ShowDialog calls
  // came before it.
  if (InputManager* input = InputManager::instance(world)) input->disableInput = locked;
}

}  // namespace

void DialogueSystemUI::ShowDialog(const Conversation& conversation) {
  LockInput(world(), true);
  if (SceneUIManager* shell = SceneUI(world())) {
    // A finger may still hold the stick when the box opens, so that drag is ended here.
    if (eng::VirtualJoystick* stick = shell->joystick.Get()) stick->ForcePointerUp();
  }
  if (eng::GameObject* buttons = controlButton.Get()) buttons->SetActive(false);
  gameObject().SetActive(true);
  if (eng::Image* picture = avatar.Get()) picture->SetSprite(conversation.avatar);
  if (eng::Text* name = characterName.Get()) name->SetText(conversation.speakerName);
  if (eng::Text* line = dialog.Get()) line->SetText(conversation.dialog);
}

void DialogueSystemUI::HideDialog() {
  LockInput(world(), false);
  if (eng::GameObject* buttons = controlButton.Get()) buttons->SetActive(true);
  if (eng::Text* name = characterName.Get()) name->SetText("");
  if (eng::Text* line = dialog.Get()) line->SetText("");
  // Emptied along with both texts so that the closed box keeps nothing of the last speaker.
  if (eng::Image* picture = avatar.Get()) picture->SetSprite("");
  gameObject().SetActive(false);
}

void DialogueSystemUI::OnDialogClick() {
  if (!dialogClick.empty()) dialogClick.Raise();
}

}  // namespace game

SF_REGISTER(game::DialogueSystemUI, "Game.DialogueSystemUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::DialogueSystemUI, eng::Component,
              eng::op("OnDialogClick", &game::DialogueSystemUI::OnDialogClick))
