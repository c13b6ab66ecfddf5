/*
 * Adds the search for a cat between the opening and closing dialogues of a talking mission.
 * Accepting the mission reveals the cat and points the arrow at it; from there the two trigger
 * points drive the progress. They share catCollected with the mission: CollectCat sets it, the cat
 * point then switches itself off, and the deliver point does nothing until it is set. Finishing
 * and abandoning both put the widget away.
 */
#include "game/missions/find_cat_mission.h"

#include "engine/physics/collider.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_point.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void FindCatMission::ShowWidget(bool on) {
  SceneUIManager* shell = ui();
  IFindCatHud* hud = shell ? shell->findCatMissionUI.Get() : nullptr;
  if (!hud) return;
  // Switching off hands the widget a null mission and a null arrow target before it is
  // deactivated, so neither is left pointing at a mission about to be removed.
  hud->SetMission(on ? this : nullptr);
  if (!on) hud->GuideTo(nullptr);
  shell->findCatMissionUI.component()->gameObject().SetActive(on);
}

void FindCatMission::GuideTo(eng::Transform* to) {
  SceneUIManager* shell = ui();
  if (IFindCatHud* hud = shell ? shell->findCatMissionUI.Get() : nullptr) hud->GuideTo(to);
}

void FindCatMission::StartMission(MissionManager& missionManager) {
  TalkingMission::StartMission(missionManager);
  catCollected = false;
  ShowWidget(true);
  if (eng::Transform* lost = cat.Get()) lost->gameObject().SetActive(false);
}

void FindCatMission::OnAccepted() {
  eng::Transform* lost = cat.Get();
  GuideTo(lost);
  if (lost) lost->gameObject().SetActive(true);
}

void FindCatMission::CollectCat() {
  // The cat can be taken only once, and only between the acceptance and the end of the mission.
  if (finished_ || !missionAccepted || catCollected) return;
  catCollected = true;
  SetTarget(true);  // back to the quest-giver
  GuideTo(nullptr);
}

void FindCatMission::DeliverCat() {
  if (catCollected) BeginClosingDialogue();
}

void FindCatMission::SetIndicatorEffect(bool isOn) {
  if (eng::GameObject* effect = indicatorEffect.Get(); effect && effect->activeSelf() != isOn) {
    effect->SetActive(isOn);
  }
}

void FindCatMission::FinishMission(bool success, bool showFailPanel) {
  // The base finish leaves the object in place until the end of the frame, so the widget can still
  // be reached through it afterwards.
  TalkingMission::FinishMission(success, showFailPanel);
  ShowWidget(false);
}

void FindCatMission::KillMission() {
  TalkingMission::KillMission();
  ShowWidget(false);
}

int FindCatMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

void FindCatMissionCatPoint::Update() {
  const PlayerManager* hero = ScenePlayer(world());
  eng::GameObject* ring = checkPoint.Get();
  if (!hero || !ring) return;
  const float d = eng::Vec3::Distance(hero->transform().position(), transform().position());
  // Both limits are included: the ring shows at exactly 7 m and 20 m, and is hidden at 6.9 m or
  // 20.1 m.
  const bool show = d >= kRingNear && d <= kRingFar;
  if (ring->activeSelf() != show) ring->SetActive(show);
}

void FindCatMissionCatPoint::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  FindCatMission* owner = mission.Get();
  if (!owner || owner->catCollected) return;
  owner->CollectCat();
  // CollectCat may refuse, for instance before the mission is accepted; the point then stays, so
  // the hero can come back to it.
  if (owner->catCollected) gameObject().SetActive(false);
}

void FindCatMissionDeliverPoint::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  FindCatMission* owner = mission.Get();
  if (owner && owner->catCollected) owner->DeliverCat();
}

}  // namespace game

SF_REGISTER(game::FindCatMission, "Game.FindCatMission", SF_BASES(game::TalkingMission));
SF_REGISTER(game::FindCatMissionCatPoint, "Game.FindCatMissionCatPoint", SF_BASES(eng::Component));
SF_REGISTER(game::FindCatMissionDeliverPoint, "Game.FindCatMissionDeliverPoint",
            SF_BASES(eng::Component));
