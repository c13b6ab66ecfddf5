/*
 * Lines go out and taps come in through the box the shell holds at the time of each call; without
 * a shell or a box nothing is shown. The box listened to is kept beside its token, so the handler
 * comes off the box it was added to even if the shell has since changed boxes.
 */
#include "game/missions/mission_dialogue.h"

#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

IDialogueBox* MissionDialogue::Box(SceneUIManager* shell) {
  return shell ? shell->dialogueSystemUI.Get() : nullptr;
}

bool MissionDialogue::Available(SceneUIManager* shell) const { return Box(shell) != nullptr; }

void MissionDialogue::ShowLine(SceneUIManager* shell, const std::vector<Conversation>& lines,
                               int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
  if (IDialogueBox* box = Box(shell)) box->ShowDialog(lines[static_cast<std::size_t>(index)]);
}

void MissionDialogue::Listen(SceneUIManager* shell, std::function<void()> next) {
  // Without this first step a second call would leave two handlers running on one tap.
  Release(shell, false);
  IDialogueBox* box = Box(shell);
  if (!box) return;
  box_ = shell->dialogueSystemUI;
  token_ = box->DialogClick().Add(std::move(next));
}

void MissionDialogue::Release(SceneUIManager* shell, bool hide) {
  if (IDialogueBox* held = box_.Get(); held && token_ != 0) {
    held->DialogClick().Remove(token_);
  }
  token_ = 0;
  box_.Reset();
  if (!hide) return;
  if (IDialogueBox* box = Box(shell)) box->HideDialog();
}

}  // namespace game
