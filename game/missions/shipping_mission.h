#pragma once
// The delivery run: the hero picks the cargo up at the start point (it shows as a backpack on
// him) and takes it to every drop-off point, where a customer takes it and eats. The clock runs
// from the pick-up; the run succeeds 3 s after the last drop-off. Until the pick-up the
// drop-off points are hidden and the mission counts as inactive. Stars by the run's time.
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/missions/timed_run_mission.h"

namespace game {

class ShippingMission : public TimedRunMission {
  SF_TYPE(ShippingMission)

  static constexpr float kFinishDelay = 3;  // game seconds after the last drop-off

  bool itemCollected = false;
  int delivered = 0;

  template <class V>
  void Fields(V& v) {
    TimedRunMission::Fields(v);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  // Takes the delivery HUD and the backpacks away again.
  void KillMission() override;

  // The hero touched the start point.
  void CollectItem(eng::Transform& hero);
  // A drop-off: false while nothing has been picked up.
  bool DestinationReached();
  // Authoring aid: endPos from the drop-off points among the mission's children.
  void GrabEndPos();

 private:
  void ShowDropOffs(bool on);
  void PutCargoAway();
};

}  // namespace game
