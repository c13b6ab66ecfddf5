#include "game/missions/talking_mission.h"

#include "engine/core/time.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"

namespace game {

// An empty return means no problem. Both talks open by showing index 0, so each list needs at
// least one line.
std::string TalkingMission::FieldProblem() const {
  if (conversationListBegin.empty()) return "conversationListBegin is empty";
  if (conversationListEnd.empty()) return "conversationListEnd is empty";
  return {};
}

void TalkingMission::SetTarget(bool on) {
  if (eng::OffScreenTarget* marker = target.Get()) marker->SetEnabled(on);
}

void TalkingMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  if (!target) target = GetComponentInChildren<eng::OffScreenTarget>(true);
  elapsedTime = 0;
  delivering_ = false;
  SetTarget(true);
  missionAccepted = false;
  conversationIndex = 0;
}

void TalkingMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_ || !missionAccepted || delivering_) return;
  elapsedTime += eng::Time::deltaTime(world());
  ShowClock(timeLimit - elapsedTime);
  // The test is strict: with timeLimit 90 the mission is still on at exactly 90 s and fails on the
  // first frame past it.
  if (elapsedTime > timeLimit) {
    dialogue_.Release(ui(), true);
    FinishMission(false, true);
  }
}

void TalkingMission::MissionAccepted() {
  // listening() turns away a second press of the button while the opening talk is running.
  if (finished_ || missionAccepted || dialogue_.listening()) return;
  SceneUIManager* shell = ui();
  dialogue_.ShowLine(shell, conversationListBegin, conversationIndex);
  const eng::Ref<TalkingMission> self = this;
  dialogue_.Listen(shell, [self] {
    if (TalkingMission* mission = self.Get()) mission->OnConversationNextBegin();
  });
  if (MissionManager* scheduler = manager.Get()) {
    scheduler->SendMissionAcceptTracking(*this);
    scheduler->OnMissionActive(*this);
  }
  if (!dialogue_.Available(shell)) OnConversationNextBegin();  // no box to talk through
}

void TalkingMission::OnConversationNextBegin() {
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
  OnAccepted();
}

void TalkingMission::BeginClosingDialogue() {
  if (finished_ || delivering_) return;
  SceneUIManager* shell = ui();
  HideClock();
  conversationIndex = 0;
  delivering_ = true;
  SetTarget(false);
  dialogue_.ShowLine(shell, conversationListEnd, 0);
  const eng::Ref<TalkingMission> self = this;
  dialogue_.Listen(shell, [self] {
    if (TalkingMission* mission = self.Get()) mission->OnConversationNextEnd();
  });
  if (!dialogue_.Available(shell)) StartRoutine(FinishMissionDelay(true));
}

void TalkingMission::OnConversationNextEnd() {
  // A press that arrives once the box is released must not start a second delay.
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

eng::Routine TalkingMission::FinishMissionDelay(bool success) {
  if (successInRealTime_) {
    co_await eng::RealSeconds{kSuccessDelay};
  } else {
    co_await eng::Seconds{kSuccessDelay};
  }
  // The mission can end during the wait, so finished_ is read again.
  if (!finished_) FinishMission(success, true);
}

void TalkingMission::KillMission() {
  if (dialogue_.listening()) dialogue_.Release(ui(), true);
  // With delivering_ set, BeginClosingDialogue has already hidden the clock.
  if (missionAccepted && !delivering_) HideClock();
}

}  // namespace game

SF_REGISTER(game::TalkingMission, "Game.TalkingMission", SF_BASES(game::Mission));
