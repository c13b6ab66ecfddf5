/*
 * Decides every frame whether the talk button should show, and hands a press on to the robbery
 * once per enabling of the widget.
 */
#include "game/ui/mission_hud/robery_ui.h"

#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void RoberyUI::LateUpdate() {
  // Stays false once accepted, or without a mission or hero, so the code below hides the button in
  // those cases too.
  bool near = false;
  const RoberyMission* robbery = mission.Get();
  if (!missionAccepted && robbery) {
    if (const PlayerManager* hero = ScenePlayer(world())) {
      near = eng::Vec3::Distance(robbery->transform().position(), hero->transform().position()) <
             kTalkDistance;
    }
  }
  if (eng::GameObject* button = talkBtn.Get(); button && button->activeSelf() != near) {
    button->SetActive(near);
  }
}

void RoberyUI::TalkBtnClicked() {
  RoberyMission* robbery = mission.Get();
  // A second press after acceptance must not call MissionAccepted again.
  if (missionAccepted || !robbery) return;
  robbery->MissionAccepted();
  if (eng::GameObject* button = talkBtn.Get()) button->SetActive(false);
  missionAccepted = true;
}

}  // namespace game

SF_REGISTER(game::RoberyUI, "Game.RoberyUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::RoberyUI, eng::Component,
              eng::op("TalkBtnClicked", &game::RoberyUI::TalkBtnClicked))
