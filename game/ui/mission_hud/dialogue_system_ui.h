#pragma once
// The dialogue box of the talking missions: one line at a time (avatar, speaker, line). While it
// shows, the hero's input is locked, the joystick let go and the control buttons hidden; a tap
// on the box raises dialogClick, where the mission moves to its next line.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/foundation/shell/mission_hud.h"

namespace game {

class DialogueSystemUI : public eng::Component, public IDialogueBox {
  SF_TYPE(DialogueSystemUI)

  eng::Ref<eng::Text> characterName;
  eng::Ref<eng::Text> dialog;
  eng::Ref<eng::Image> avatar;
  eng::Event<> dialogClick;
  eng::Ref<eng::GameObject> controlButton;  // the HUD's control buttons

  template <class V>
  void Fields(V& v) {
    v("characterName", characterName);
    v("dialog", dialog);
    v("avatar", avatar);
    v("controlButton", controlButton);
  }

  void ShowDialog(const Conversation& conversation) override;
  void HideDialog() override;
  eng::Event<>& DialogClick() override { return dialogClick; }
  // The box's tap.
  void OnDialogClick();
};

}  // namespace game
