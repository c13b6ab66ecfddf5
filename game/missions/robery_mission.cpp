/*
 * Runs a talk, a chase and a way back on top of TalkingMission. StartMission shows the widget and
 * hides the item; OnAccepted makes the car and listens for its stop, which uncovers the item; the
 * two trigger components then call CollectItem and DeliverItem. itemCollected links those
 * triggers: the first sets it, and the second does nothing without it.
 */
#include "game/missions/robery_mission.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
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
  return TalkingMission::FieldProblem();
}

void RoberyMission::ShowWidget(bool on) {
  SceneUIManager* shell = ui();
  if (!shell) return;
  IRoberyHud* hud = shell->roberyUI.Get();
  if (!hud) return;
  // The mission is set before the widget is activated, so the widget has its data when it comes
  // up; on the way out it is cleared first.
  hud->SetMission(on ? this : nullptr);
  shell->roberyUI.component()->gameObject().SetActive(on);
}

void RoberyMission::SetVictimMarker(bool on) {
  if (eng::OffScreenTarget* marker = victimMarker_.Get()) marker->SetEnabled(on);
}

void RoberyMission::StartMission(MissionManager& missionManager) {
  TalkingMission::StartMission(missionManager);
  // Remembered now because OnAccepted points target at the car's marker, while the way back needs
  // the victim's again.
  victimMarker_ = target;
  itemCollected = false;
  ShowWidget(true);
  if (eng::Transform* item = robItem.Get()) item->gameObject().SetActive(false);
}

void RoberyMission::OnAccepted() {
  RacingCar* made = MakeChaseCar(world(), robCarPrefab, transform().position(), "RoberyMission");
  car = made;
  if (!made) return;
  target = made->target;
  // Handlers already on the new car are dropped, which leaves this mission's as the one that
  // answers the stop.
  made->carStopped.Clear();
  const eng::Ref<RoberyMission> self = this;
  made->carStopped.Add([self] {
    if (RoberyMission* mission = self.Get()) mission->OnCarStopped();
  });
}

eng::Vec3 RoberyMission::DropPoint(const RacingCar& stoppedCar) {
  // Measured from the car's -x side, not its middle: a car stopped along the x axis is longer
  // than the drop, and the bag would lie inside the body, out of sight and out of reach.
  eng::Vec3 at = stoppedCar.transform().position();
  std::vector<eng::Collider*> parts;
  stoppedCar.GetComponentsInChildren(parts);
  for (const eng::Collider* part : parts) {
    if (part->isTrigger()) continue;
    const eng::Bounds box = part->bounds();
    // The smallest x of the solid parts wins. A car at x = 10 whose body reaches down to x = 7.5
    // drops the item at 6.5; with no solid part the position itself counts, which gives 9. Boxes
    // without width are passed over so they cannot shift the point.
    if (box.Size().x > 0) at.x = std::min(at.x, box.Min().x);
  }
  return at + eng::Vec3{-kItemDrop, 0, 0};
}

void RoberyMission::OnCarStopped() {
  RacingCar* stoppedCar = car.Get();
  if (finished_ || !stoppedCar) return;
  if (eng::Transform* item = robItem.Get()) {
    item->gameObject().SetActive(true);
    item->SetPosition(DropPoint(*stoppedCar));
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
    // Passed over when target is still the victim's own marker, because that one has to be visible
    // from here on.
    carMarker->SetEnabled(false);
  }
  SetVictimMarker(true);
}

void RoberyMission::DeliverItem() {
  if (!itemCollected) return;
  SetVictimMarker(false);
  BeginClosingDialogue();
}

void RoberyMission::RemoveCar() {
  // An empty ref is skipped, so this also serves a mission that ends before the chase has made a
  // car.
  if (RacingCar* robber = car.Get()) world().Destroy(robber->gameObject());
}

void RoberyMission::FinishMission(bool success, bool showFailPanel) {
  TalkingMission::FinishMission(success, showFailPanel);
  ShowWidget(false);
  RemoveCar();
}

void RoberyMission::KillMission() {
  TalkingMission::KillMission();
  ShowWidget(false);
  RemoveCar();
}

void RoberyNPC::OnTriggerEnter(eng::Collider& other) {
  if (!IsHero(other)) return;
  RoberyMission* robbery = mission.Get();
  // Touching the victim during the talk or the chase has no effect, since the item has not been
  // collected yet.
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

SF_REGISTER(game::RoberyMission, "Game.RoberyMission", SF_BASES(game::TalkingMission));
SF_REGISTER(game::RoberyNPC, "Game.RoberyNPC", SF_BASES(eng::Component));
SF_REGISTER(game::RoberyItem, "Game.RoberyItem", SF_BASES(eng::Component));
