#pragma once
// The robbery's talk widget: its button shows while the robbery is not yet accepted and the hero
// stands within 2 m of the victim; pressing it starts the victim's dialogue.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/mission_hud.h"
#include "game/missions/robery_mission.h"

namespace game {

class RoberyUI : public eng::Component, public IRoberyHud {
  SF_TYPE(RoberyUI)

  static constexpr float kTalkDistance = 2;  // metres

  eng::Ref<eng::GameObject> talkBtn;
  eng::Ref<RoberyMission> mission;
  bool missionAccepted = false;

  template <class V>
  void Fields(V& v) {
    v("talkBtn", talkBtn);
  }

  void OnEnable() override { missionAccepted = false; }
  void LateUpdate() override;
  void SetMission(RoberyMission* robbery) override { mission = robbery; }
  void TalkBtnClicked();
};

}  // namespace game
