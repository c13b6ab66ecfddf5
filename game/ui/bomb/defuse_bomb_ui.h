#pragma once
// The defuse-bomb widget of the HUD. Shown with a bomb mission, it points the navigator at the
// bomb, shows the defuse button while the hero stands within 2 m of it (height left out), and the
// button opens one of the minigame panels at random. A panel's verdict goes to the mission, and
// the widget hides itself.
//
// One minigame at a time: while a panel is open the button opens no second one, and hiding the
// widget (the mission ended or was abandoned) closes the panel it holds, so the next bomb starts
// with every panel closed.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/bomb_hud.h"
#include "game/missions/defuse_bomb_mission.h"
#include "game/ui/bomb/defuse_panel.h"

namespace game {

class DefuseBombUI : public eng::Component, public IDefuseBombHud {
  SF_TYPE(DefuseBombUI)

  static constexpr float kDefuseDistance = 2;  // metres, flat

  eng::Ref<eng::GameObject> defuseBtn;
  std::vector<eng::Ref<DefusePanel>> defusePanels;
  eng::Ref<DefuseBombMission> bomb;
  eng::InterfaceRef<INavigator> navigation;

  template <class V>
  void Fields(V& v) {
    v("defuseBtn", defuseBtn);
    v("defusePanels", defusePanels);
    v("navigation", navigation);
  }

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void SetMission(DefuseBombMission* mission) override { bomb = mission; }
  // The defuse button.
  void OpenDefusePanel();
  // The panels' verdicts: passed to the mission, then the widget hides.
  void DefuseSuccess();
  void DefuseFailed();

  // The panel open now; null when none is.
  DefusePanel* OpenPanel() const;

 private:
  void ShowNavigator(bool on);
};

}  // namespace game
