#pragma once
// Find the cat: a quest-giver at the mission's place asks the hero (through the find-cat widget
// and a short dialogue) to find a lost cat; an arrow leads to it, the hero picks it up at the cat
// point and brings it back to the deliver point, hears the closing dialogue and succeeds 1 s
// later. The search has timeLimit seconds from the end of the opening dialogue; the closing
// dialogue stops the clock. Stars by the search time.
//
// Only the hero works the two points: a pedestrian or a car passing through them does nothing.
// However the mission ends or is abandoned, the widget, the arrow, the dialogue box and the clock
// are put away.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/missions/talking_mission.h"

namespace game {

class FindCatMission : public TalkingMission {
  SF_TYPE(FindCatMission)

  eng::Ref<eng::GameObject> indicatorEffect;  // at the quest-giver, switched by the widget
  eng::Ref<eng::Transform> cat;               // hidden until the search starts
  bool catCollected = false;

  template <class V>
  void Fields(V& v) {
    TalkingMission::Fields(v);
    v("indicatorEffect", indicatorEffect);
    v("cat", cat);
  }

  void StartMission(MissionManager& missionManager) override;
  void FinishMission(bool success, bool showFailPanel) override;
  void KillMission() override;
  int CheckResult() override;

  void CollectCat();
  void DeliverCat();
  void SetIndicatorEffect(bool isOn);

 protected:
  void OnAccepted() override;

 private:
  void ShowWidget(bool on);
  void GuideTo(eng::Transform* to);
};

// The cat's place: the hero reaching it picks the cat up. Its ring shows while he is 7 to 20 m
// away.
class FindCatMissionCatPoint : public eng::Component {
  SF_TYPE(FindCatMissionCatPoint)

  static constexpr float kRingNear = 7;  // metres
  static constexpr float kRingFar = 20;

  eng::Ref<FindCatMission> mission;
  eng::Ref<eng::GameObject> checkPoint;  // the ring

  template <class V>
  void Fields(V& v) {
    v("mission", mission);
    v("checkPoint", checkPoint);
  }

  void Update() override;
  void OnTriggerEnter(eng::Collider& other) override;
};

// Back at the quest-giver: the hero reaching it with the cat hands it over.
class FindCatMissionDeliverPoint : public eng::Component {
  SF_TYPE(FindCatMissionDeliverPoint)

  eng::Ref<FindCatMission> mission;

  template <class V>
  void Fields(V& v) {
    v("mission", mission);
  }

  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
