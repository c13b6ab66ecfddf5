#include "game/missions/find_cat_mission.h"

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_point.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

std::string FindCatMission::FieldProblem() const {
  if (conversationListBegin.empty()) return "conversationListBegin is empty";
  if (conversationListEnd.empty()) return "conversationListEnd is empty";
  return {};
}

void FindCatMission::ShowWidget(bool on) {
  SceneUIManager* shell = ui();
  IFindCatHud* hud = shell ? shell->findCatMissionUI.Get() : nullptr;
  if (!hud) return;
  hud->SetMission(on ? this : nullptr);
  if (!on) hud->GuideTo(nullptr);
  shell->findCatMissionUI.component()->gameObject().SetActive(on);
}

void FindCatMission::GuideTo(eng::Transform* to) {
  SceneUIManager* shell = ui();
  if (IFindCatHud* hud = shell ? shell->findCatMissionUI.Get() : nullptr) hud->GuideTo(to);
}

void FindCatMission::SetTarget(bool on) {
  if (eng::OffScreenTarget* marker = target.Get()) marker->SetEnabled(on);
}

void FindCatMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  if (!target) target = GetComponentInChildren<eng::OffScreenTarget>(true);
  elapsedTime = 0;
  catCollected = false;
  delivering_ = false;
  SetTarget(true);
  missionAccepted = false;
  ShowWidget(true);
  conversationIndex = 0;
  if (eng::Transform* lost = cat.Get()) lost->gameObject().SetActive(false);
}

void FindCatMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_ || !missionAccepted || delivering_) return;
  elapsedTime += eng::Time::deltaTime();
  ShowClock(timeLimit - elapsedTime);
  if (elapsedTime > timeLimit) {
    dialogue_.Release(ui(), true);
    FinishMission(false, true);
  }
}

void FindCatMission::MissionAccepted() {
  if (finished_ || missionAccepted || dialogue_.listening()) return;
  SceneUIManager* shell = ui();
  dialogue_.ShowLine(shell, conversationListBegin, conversationIndex);
  const eng::Ref<FindCatMission> self = this;
  dialogue_.Listen(shell, [self] {
    if (FindCatMission* mission = self.Get()) mission->OnConversationNextBegin();
  });
  if (MissionManager* scheduler = manager.Get()) {
    scheduler->SendMissionAcceptTracking(*this);
    scheduler->OnMissionActive(*this);
  }
  if (!dialogue_.Available(shell)) OnConversationNextBegin();  // no box: straight to the search
}

void FindCatMission::OnConversationNextBegin() {
  if (finished_ || missionAccepted) return;
  SceneUIManager* shell = ui();
  ++conversationIndex;
  if (static_cast<std::size_t>(conversationIndex) < conversationListBegin.size() &&
      dialogue_.Available(shell)) {
    dialogue_.ShowLine(shell, conversationListBegin, conversationIndex);
    return;
  }
  dialogue_.Release(shell, true);
  missionAccepted = true;
  SetTarget(false);
  eng::Transform* lost = cat.Get();
  GuideTo(lost);
  if (lost) lost->gameObject().SetActive(true);
}

void FindCatMission::CollectCat() {
  if (finished_ || !missionAccepted || catCollected) return;
  catCollected = true;
  SetTarget(true);  // back to the quest-giver
  GuideTo(nullptr);
}

void FindCatMission::DeliverCat() {
  if (finished_ || !catCollected || delivering_) return;
  SceneUIManager* shell = ui();
  HideClock();
  conversationIndex = 0;
  delivering_ = true;
  SetTarget(false);
  dialogue_.ShowLine(shell, conversationListEnd, 0);
  const eng::Ref<FindCatMission> self = this;
  dialogue_.Listen(shell, [self] {
    if (FindCatMission* mission = self.Get()) mission->OnConversationNextEnd();
  });
  if (!dialogue_.Available(shell)) StartRoutine(FinishMissionDelay(true));
}

void FindCatMission::OnConversationNextEnd() {
  if (finished_ || !delivering_ || !dialogue_.listening()) return;
  SceneUIManager* shell = ui();
  ++conversationIndex;
  if (static_cast<std::size_t>(conversationIndex) < conversationListEnd.size()) {
    dialogue_.ShowLine(shell, conversationListEnd, conversationIndex);
    return;
  }
  dialogue_.Release(shell, true);
  StartRoutine(FinishMissionDelay(true));
}

eng::Routine FindCatMission::FinishMissionDelay(bool success) {
  co_await eng::Seconds{kSuccessDelay};
  if (!finished_) FinishMission(success, true);
}

void FindCatMission::SetIndicatorEffect(bool isOn) {
  if (eng::GameObject* effect = indicatorEffect.Get(); effect && effect->activeSelf() != isOn) {
    effect->SetActive(isOn);
  }
}

void FindCatMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  ShowWidget(false);
}

void FindCatMission::KillMission() {
  if (dialogue_.listening()) dialogue_.Release(ui(), true);
  ShowWidget(false);
  if (missionAccepted && !delivering_) HideClock();
}

int FindCatMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

void FindCatMissionCatPoint::Update() {
  const PlayerManager* hero = ScenePlayer();
  eng::GameObject* ring = checkPoint.Get();
  if (!hero || !ring) return;
  const float d = eng::Vec3::Distance(hero->transform().position(), transform().position());
  const bool show = d >= kRingNear && d <= kRingFar;
  if (ring->activeSelf() != show) ring->SetActive(show);
}

void FindCatMissionCatPoint::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  FindCatMission* owner = mission.Get();
  if (!owner || owner->catCollected) return;
  owner->CollectCat();
  if (owner->catCollected) gameObject().SetActive(false);
}

void FindCatMissionDeliverPoint::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  FindCatMission* owner = mission.Get();
  if (owner && owner->catCollected) owner->DeliverCat();
}

}  // namespace game

SF_REGISTER(game::FindCatMission, "Game.FindCatMission", SF_BASES(game::Mission));
SF_REGISTER(game::FindCatMissionCatPoint, "Game.FindCatMissionCatPoint", SF_BASES(eng::Component));
SF_REGISTER(game::FindCatMissionDeliverPoint, "Game.FindCatMissionDeliverPoint",
            SF_BASES(eng::Component));
