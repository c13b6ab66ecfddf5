/*
 * Watches the hero's distance to the quest-giver each frame until the mission is accepted, and
 * switches the navigator arrow for the mission. The arrow's active state is shared between the two
 * jobs: GuideTo sets it, and TalkBtnClicked refuses to accept while it is on.
 */
#include "game/ui/mission_hud/find_cat_mission_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

eng::GameObject* FindCatMissionUI::NavigatorObject() const {
  eng::Component* arrow = navigation.component();
  return arrow ? &arrow->gameObject() : nullptr;
}

void FindCatMissionUI::OnDisable() {
  // An arrow left on would also hold up the next acceptance, which waits for it to be off.
  if (eng::GameObject* arrow = NavigatorObject()) arrow->SetActive(false);
}

void FindCatMissionUI::LateUpdate() {
  FindCatMission* findCat = mission.Get();
  if (missionAccepted || !findCat) return;
  const PlayerManager* hero = ScenePlayer(world());
  if (!hero) return;
  const float d =
      eng::Vec3::Distance(findCat->transform().position(), hero->transform().position());
  if (d < kTalkDistance) TalkBtnClicked();
  // The mission is fetched again because accepting it just above may have changed the reference.
  // At 12 m the effect is on, at 6 m off. In the accepting frame it is switched off here, as later
  // frames return early.
  if (FindCatMission* still = mission.Get()) still->SetIndicatorEffect(d >= kEffectDistance);
}

void FindCatMissionUI::TalkBtnClicked() {
  // The arrow still leads somewhere else (another mission's target): wait until it is clear.
  if (const eng::GameObject* arrow = NavigatorObject(); arrow && arrow->activeSelf()) {
    // Blanks the shell's timer text after the delay; the mission stays unaccepted.
    Invoke("HideMessage", kHideMessageDelay);
    return;
  }
  FindCatMission* findCat = mission.Get();
  if (!findCat) return;
  findCat->MissionAccepted();
  missionAccepted = true;
}

void FindCatMissionUI::HideMessage() {
  if (SceneUIManager* shell = SceneUI(world())) shell->UpdateTimer("");
}

void FindCatMissionUI::GuideTo(eng::Transform* target) {
  if (INavigator* arrow = navigation.Get()) arrow->SetTarget(target);
  // A null target hides the arrow; SetActive is called only when the state really changes.
  if (eng::GameObject* arrow = NavigatorObject();
      arrow && arrow->activeSelf() != (target != nullptr)) {
    arrow->SetActive(target != nullptr);
  }
}

}  // namespace game

SF_REGISTER(game::FindCatMissionUI, "Game.FindCatMissionUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::FindCatMissionUI, eng::Component,
              eng::op("TalkBtnClicked", &game::FindCatMissionUI::TalkBtnClicked),
              eng::op("HideMessage", &game::FindCatMissionUI::HideMessage))
