#pragma once
// The cutscene's dodge button. The mission shows it for a quick-time dodge and listens to
// dodgePressed; each show or hide lets go of the hero's dodge a moment later, so the press that
// answered the prompt does not carry on into play.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"

namespace game {

class CutsceneUI : public eng::Component, public ICutsceneHud {
  SF_TYPE(CutsceneUI)

  static constexpr float kDismissDelay = 0.2f;  // seconds

  eng::Ref<eng::GameObject> dodge;  // the dodge button
  eng::Event<> dodgePressed;

  template <class V>
  void Fields(V& v) {
    v("dodge", dodge);
  }

  void ShowDodgeBtn(bool isActive) override;
  eng::Event<>& DodgePressed() override { return dodgePressed; }
  // The dodge button's press.
  void OnDodgePressed();
  void DismissDodge();
};

}  // namespace game
