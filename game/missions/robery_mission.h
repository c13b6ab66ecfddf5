#pragma once
// The robbery: the victim at the mission's place tells the hero (through the robbery widget's
// talk button and a short dialogue) that a robber has driven off. A robber car then drives the
// city's racing route against a clock of timeLimit; stopping it drops the stolen item beside it;
// the hero picks it up, brings it back to the victim, hears the closing dialogue and succeeds
// 1 s of real time after its last line. Stars are drawn at random.
//
// Accepting makes the mission active and reports its start, so the scheduler's idle rule and a
// challenge cannot take it away mid-chase; the victim keeps a marker for the way back; the robber
// car leaves the city with the mission however it ends.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/off_screen_target.h"
#include "game/missions/talking_mission.h"

namespace game {

class RacingCar;

class RoberyMission : public TalkingMission {
  SF_TYPE(RoberyMission)

  static constexpr float kItemDrop = 1;  // metres beyond the car's -x side

  // `target` is the victim's marker until the chase begins, then the car's.
  eng::TemplateRef robCarPrefab;
  eng::Ref<RacingCar> car;
  eng::Ref<eng::Transform> robItem;  // hidden until the car stops
  bool itemCollected = false;

  template <class V>
  void Fields(V& v) {
    TalkingMission::Fields(v);
    v("robCarPrefab", robCarPrefab);
    v("robItem", robItem);
  }
  std::string FieldProblem() const;

  RoberyMission() { successInRealTime_ = true; }

  void StartMission(MissionManager& missionManager) override;
  void FinishMission(bool success, bool showFailPanel) override;
  // Takes the widget, the dialogue, the clock and the robber car away again.
  void KillMission() override;

  void OnCarStopped();
  // Where the stolen item lands beside the stopped car: kItemDrop beyond its body on the
  // world's -x side, whatever its heading, at the car's own height and depth.
  static eng::Vec3 DropPoint(const RacingCar& stoppedCar);
  // The hero picked the stolen item up.
  void CollectItem();
  // The hero is back at the victim with the item.
  void DeliverItem();

 protected:
  // The opening talk's end: the robber drives off.
  void OnAccepted() override;

 private:
  void ShowWidget(bool on);
  void SetVictimMarker(bool on);
  void RemoveCar();

  eng::Ref<eng::OffScreenTarget> victimMarker_;
};

// The victim: the hero reaching it with the stolen item hands it back.
class RoberyNPC : public eng::Component {
  SF_TYPE(RoberyNPC)

  eng::Ref<RoberyMission> mission;

  template <class V>
  void Fields(V& v) {
    v("mission", mission);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};

// The stolen item: the hero touching it picks it up.
class RoberyItem : public eng::Component {
  SF_TYPE(RoberyItem)

  eng::Ref<RoberyMission> mission;

  template <class V>
  void Fields(V& v) {
    v("mission", mission);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
