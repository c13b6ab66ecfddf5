#include "game/missions/robery_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/city/chase/racing_car.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/chase_car.h"
#include "game/missions/mission_manager.h"
#include "game/missions/mission_point.h"

namespace game {

std::string RoberyMission::FieldProblem() const {
  if (!robCarPrefab) return "robCarPrefab names no car template";
  if (conversationListBegin.empty()) return "conversationListBegin is empty";
  if (conversationListEnd.empty()) return "conversationListEnd is empty";
  return {};
}

IDialogueBox* RoberyMission::Dialogue() const {
  SceneUIManager* shell = ui();
  return shell ? shell->dialogueSystemUI.Get() : nullptr;
}

void RoberyMission::ShowWidget(bool on) {
  SceneUIManager* shell = ui();
  if (!shell) return;
  IRoberyHud* hud = shell->roberyUI.Get();
  if (!hud) return;
  hud->SetMission(on ? this : nullptr);
  shell->roberyUI.component()->gameObject().SetActive(on);
}

void RoberyMission::SetVictimMarker(bool on) {
  if (eng::OffScreenTarget* marker = victimMarker_.Get()) marker->SetEnabled(on);
}

void RoberyMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  if (!target) target = GetComponentInChildren<eng::OffScreenTarget>(true);
  victimMarker_ = target;
  elapsedTime = 0;
  itemCollected = false;
  SetVictimMarker(true);
  missionAccepted = false;
  ShowWidget(true);
  conversationIndex = 0;
  if (eng::Transform* item = robItem.Get()) item->gameObject().SetActive(false);
}

void RoberyMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_ || !missionAccepted || delivering_) return;
  elapsedTime += eng::Time::deltaTime();
  ShowClock(timeLimit - elapsedTime);
  if (elapsedTime > timeLimit) {
    StopListening();
    if (IDialogueBox* box = Dialogue()) box->HideDialog();
    ShowWidget(false);
    FinishMission(false, true);
  }
}

void RoberyMission::ShowLine(const std::vector<Conversation>& lines, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= lines.size()) return;
  if (IDialogueBox* box = Dialogue()) box->ShowDialog(lines[static_cast<std::size_t>(index)]);
}

void RoberyMission::ListenToDialogue(void (RoberyMission::*next)()) {
  StopListening();
  SceneUIManager* shell = ui();
  IDialogueBox* box = Dialogue();
  if (!box) return;
  dialogueBox_ = shell->dialogueSystemUI;
  const eng::Ref<RoberyMission> self = this;
  dialogueToken_ = box->DialogClick().Add([self, next] {
    if (RoberyMission* mission = self.Get()) (mission->*next)();
  });
}

void RoberyMission::StopListening() {
  if (IDialogueBox* box = dialogueBox_.Get(); box && dialogueToken_ != 0) {
    box->DialogClick().Remove(dialogueToken_);
  }
  dialogueToken_ = 0;
  dialogueBox_.Reset();
}

void RoberyMission::MissionAccepted() {
  if (finished_ || missionAccepted || dialogueToken_ != 0) return;
  ShowLine(conversationListBegin, conversationIndex);
  ListenToDialogue(&RoberyMission::OnConversationNextBegin);
  if (MissionManager* scheduler = manager.Get()) {
    scheduler->SendMissionAcceptTracking(*this);
    scheduler->OnMissionActive(*this);
  }
  if (!Dialogue()) OnConversationNextBegin();  // no box to talk through: straight to the chase
}

void RoberyMission::OnConversationNextBegin() {
  if (finished_) return;
  ++conversationIndex;
  if (static_cast<std::size_t>(conversationIndex) < conversationListBegin.size() && Dialogue()) {
    ShowLine(conversationListBegin, conversationIndex);
    return;
  }
  if (IDialogueBox* box = Dialogue()) box->HideDialog();
  StopListening();
  missionAccepted = true;
  SetVictimMarker(false);
  RacingCar* made = MakeChaseCar(robCarPrefab, transform().position(), "RoberyMission");
  car = made;
  if (!made) return;
  target = made->target;
  made->carStopped.Clear();
  const eng::Ref<RoberyMission> self = this;
  made->carStopped.Add([self] {
    if (RoberyMission* mission = self.Get()) mission->OnCarStopped();
  });
}

void RoberyMission::OnCarStopped() {
  RacingCar* stoppedCar = car.Get();
  if (finished_ || !stoppedCar) return;
  if (eng::Transform* item = robItem.Get()) {
    item->gameObject().SetActive(true);
    item->SetPosition(stoppedCar->transform().position() + eng::Vec3{-kItemDrop, 0, 0});
  }
  stoppedCar->canZip = false;
  stoppedCar->carStopped.Clear();
}

void RoberyMission::CollectItem() {
  if (finished_ || itemCollected) return;
  itemCollected = true;
  // The way back: the car's marker goes, the victim's shows again.
  if (eng::OffScreenTarget* carMarker = target.Get();
      carMarker && carMarker != victimMarker_.Get()) {
    carMarker->SetEnabled(false);
  }
  SetVictimMarker(true);
}

void RoberyMission::DeliverItem() {
  if (finished_ || !itemCollected || delivering_) return;
  HideClock();
  conversationIndex = 0;
  delivering_ = true;
  SetVictimMarker(false);
  ShowLine(conversationListEnd, 0);
  ListenToDialogue(&RoberyMission::OnConversationNextEnd);
  if (!Dialogue()) StartRoutine(FinishMissionDelay(true));
}

void RoberyMission::OnConversationNextEnd() {
  if (finished_) return;
  ++conversationIndex;
  if (static_cast<std::size_t>(conversationIndex) < conversationListEnd.size()) {
    ShowLine(conversationListEnd, conversationIndex);
    return;
  }
  if (IDialogueBox* box = Dialogue()) box->HideDialog();
  StopListening();
  StartRoutine(FinishMissionDelay(true));
}

eng::Routine RoberyMission::FinishMissionDelay(bool success) {
  co_await eng::RealSeconds{kSuccessDelay};
  if (!finished_) FinishMission(success, true);
}

void RoberyMission::RemoveCar() {
  if (RacingCar* robber = car.Get()) world().Destroy(robber->gameObject());
}

void RoberyMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  ShowWidget(false);
  RemoveCar();
}

void RoberyMission::KillMission() {
  if (dialogueToken_ != 0) {
    StopListening();
    if (IDialogueBox* box = Dialogue()) box->HideDialog();
  }
  ShowWidget(false);
  if (missionAccepted) HideClock();
  RemoveCar();
}

void RoberyNPC::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  RoberyMission* robbery = mission.Get();
  if (robbery && robbery->itemCollected) robbery->DeliverItem();
}

void RoberyItem::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  RoberyMission* robbery = mission.Get();
  if (!robbery || robbery->itemCollected) return;
  robbery->CollectItem();
  gameObject().SetActive(false);
}

}  // namespace game

SF_REGISTER(game::RoberyMission, "Game.RoberyMission", SF_BASES(game::Mission));
SF_REGISTER(game::RoberyNPC, "Game.RoberyNPC", SF_BASES(eng::Component));
SF_REGISTER(game::RoberyItem, "Game.RoberyItem", SF_BASES(eng::Component));
