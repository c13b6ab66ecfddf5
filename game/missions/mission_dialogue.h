#pragma once
// A talking mission's hold on the UI shell's dialogue box: it shows one line of a list at a time
// and passes the box's taps to the mission's next-line step until it lets go. Letting go (or the
// mission going) leaves nothing attached to the box.
#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "game/missions/mission_records.h"

namespace game {

class IDialogueBox;
class SceneUIManager;

class MissionDialogue {
 public:
  // False when the shell has no box to talk through.
  bool Available(SceneUIManager* shell) const;
  // The line at index of the list; nothing for an index outside it.
  void ShowLine(SceneUIManager* shell, const std::vector<Conversation>& lines, int index) const;
  // Taps on the box call next from now on, in place of any earlier listener.
  void Listen(SceneUIManager* shell, std::function<void()> next);
  // Stops listening; with hide, the box goes too (and gives the hero's input back).
  void Release(SceneUIManager* shell, bool hide);
  bool listening() const { return token_ != 0; }

 private:
  static IDialogueBox* Box(SceneUIManager* shell);

  eng::InterfaceRef<IDialogueBox> box_;  // the box whose taps we hold
  eng::EventToken token_ = 0;
};

}  // namespace game
