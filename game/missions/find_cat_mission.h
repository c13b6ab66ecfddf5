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
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/ui/off_screen_target.h"
#include "game/missions/mission.h"
#include "game/missions/mission_dialogue.h"
#include "game/missions/mission_records.h"

namespace game {

class FindCatMission : public Mission {
  SF_TYPE(FindCatMission)

  static constexpr float kSuccessDelay = 1;  // game seconds after the closing dialogue

  eng::Ref<eng::GameObject> indicatorEffect;  // at the quest-giver, switched by the widget
  eng::Ref<eng::OffScreenTarget> target;      // the marker at the quest-giver
  eng::Ref<eng::Transform> cat;               // hidden until the search starts
  float elapsedTime = 0;
  float timeLimit = 90;
  std::vector<Conversation> conversationListBegin;
  std::vector<Conversation> conversationListEnd;
  bool missionAccepted = false;
  int conversationIndex = 0;
  bool catCollected = false;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("indicatorEffect", indicatorEffect);
    v("target", target);
    v("cat", cat);
    v("timeLimit", timeLimit, eng::FieldFlag::NonNegative);
    v("conversationListBegin", conversationListBegin);
    v("conversationListEnd", conversationListEnd);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  void KillMission() override;
  int CheckResult() override;

  // The widget: the hero has come to the quest-giver.
  void MissionAccepted();
  void OnConversationNextBegin();
  void CollectCat();
  void DeliverCat();
  void OnConversationNextEnd();
  void SetIndicatorEffect(bool isOn);

  bool delivering() const { return delivering_; }

 private:
  void ShowWidget(bool on);
  void GuideTo(eng::Transform* to);
  void SetTarget(bool on);
  eng::Routine FinishMissionDelay(bool success);

  MissionDialogue dialogue_;
  bool delivering_ = false;  // the closing dialogue: the clock stands, no time-out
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
