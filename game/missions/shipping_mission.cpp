/*
 * Counts drop-offs against the number of entries in endPos. The start point's trigger calls
 * CollectItem, and the itemCollected flag it sets is what lets the clock run, the drop-offs count
 * and KillMission do its work. The drop-off points then call DestinationReached until the last one
 * starts the delayed finish.
 */
#include "game/missions/shipping_mission.h"

#include <string>

#include "engine/core/game_object.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_interactor.h"
#include "game/missions/mission_manager.h"
#include "game/missions/shipping_points.h"

namespace game {

std::string ShippingMission::FieldProblem() const {
  // An empty list could never be completed: DestinationReached compares the count only after
  // raising it to at least 1.
  if (endPos.empty()) return "endPos is empty; a delivery needs at least one drop-off";
  return {};
}

void ShippingMission::ShowDropOffs(bool on) {
  for (const eng::Ref<eng::Transform>& point : endPos) {
    if (eng::Transform* t = point.Get()) t->gameObject().SetActive(on);
  }
}

void ShippingMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  ShowDropOffs(false);
  elapsedTime = 0;
  if (SceneUIManager* shell = ui()) shell->SetShippingComplete(0);
}

void ShippingMission::UpdateMission() {
  Mission::UpdateMission();
  if (!finished_ && itemCollected) RunClock();
}

void ShippingMission::CollectItem(eng::Transform& hero) {
  if (finished_) return;
  itemCollected = true;
  if (SceneUIManager* shell = ui()) shell->EnableShipping(true);
  player = &hero;
  ShowDropOffs(true);
  if (MissionInteractor* interactor = MissionInteractor::Of(&hero)) interactor->CollectBanana();
  if (MissionManager* scheduler = manager.Get()) {
    scheduler->SendMissionAcceptTracking(*this);
    scheduler->OnMissionActive(*this);
  }
}

// The result tells the drop-off point whether its single use is spent; after false it stays ready
// for a later visit.
bool ShippingMission::DestinationReached() {
  if (!itemCollected || finished_) return false;
  ++delivered;
  if (SceneUIManager* shell = ui()) shell->SetShippingComplete(delivered);
  // With three entries in endPos the third delivery starts the wait. Testing for equality keeps a
  // further call from starting a second one.
  if (delivered == static_cast<int>(endPos.size())) StartRoutine(FinishAfter(kFinishDelay));
  return true;
}

void ShippingMission::PutCargoAway() {
  if (SceneUIManager* shell = ui()) shell->EnableShipping(false);
  if (MissionInteractor* interactor = MissionInteractor::Of(player.Get())) {
    interactor->DeliverBanana();
  }
}

void ShippingMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  PutCargoAway();
}

void ShippingMission::KillMission() {
  // Before the pick-up neither the delivery HUD, the backpack nor the clock has been brought up,
  // so there is nothing to take away.
  if (!itemCollected) return;
  PutCargoAway();
  HideClock();
}

void ShippingMission::GrabEndPos() { GrabEndPosOf<ShippingMissionEndPoint>(); }

}  // namespace game

SF_REGISTER(game::ShippingMission, "Game.ShippingMission", SF_BASES(game::TimedRunMission));
