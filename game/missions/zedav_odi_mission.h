#pragma once
// The chase and delivery: the hero fights a group holding the ZedavOdi boss; when the group is
// beaten (or the cat gets away) the stolen item drops where the cat was, and the hero has
// deliverTimeLimit seconds from the drop to pick it up and bring it to the delivery point. The
// countdown shows 5 s after the drop and again 5 s after the pick-up. Stars by the delivery time.
//
// The cat is watched while it lives, so the item drops where it fell even when it was not the last
// of its group to die and has gone by the time the group is beaten. A delivery decides the
// outcome: the clock stops there, and the success 1 s later cannot be overtaken by the time-out.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/vec3.h"
#include "game/enemies/enemy_preset.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class ZedavOdiMission : public Mission {
  SF_TYPE(ZedavOdiMission)

  static constexpr float kActiveDistance = 50;  // metres
  static constexpr float kClockDelay = 5;       // seconds before the countdown shows (again)
  static constexpr float kSuccessDelay = 1;     // seconds after the delivery
  static constexpr int kDifficultyPerPass = 13;

  float deliverTimeLimit = 90;
  eng::Ref<eng::GameObject> item;               // hidden until the drop
  eng::Ref<eng::GameObject> itemDeliveryPoint;  // hidden until the pick-up
  eng::Ref<EnemiesGroup> enemiesGroup;
  float elapsedTime = 0;  // since the drop
  bool itemCollected = false;
  bool zedavOdiEscaped = false;  // the item has dropped: the delivery time runs
  bool showTimer = false;
  eng::TemplateRef enemiesGroupPrefab;
  std::vector<EnemyPreset> enemiesData;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("deliverTimeLimit", deliverTimeLimit, eng::FieldFlag::NonNegative);
    v("item", item);
    v("itemDeliveryPoint", itemDeliveryPoint);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
    v("enemiesData", enemiesData);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void KillMission() override;
  int CheckResult() override;

  void OnGroupEliminated();
  // The cat got away at the position: the item drops there.
  void OnZedavOdiEscape(const eng::Vec3& position);
  void OnItemCollected();
  void OnItemDelivered();

  bool delivered() const { return delivered_; }
  // Where the cat was last seen; false before it has been.
  bool CatPlace(eng::Vec3& outPlace) const;

 private:
  void WatchCat();
  void Drop(const eng::Vec3& position);
  eng::Routine IE_ClearMessage(float delay, bool showTimerAfter);
  eng::Routine IE_FinishMission();

  eng::RoutineHandle clearMessageCor{};
  eng::Vec3 catPlace_{};
  bool catSeen_ = false;
  bool delivered_ = false;  // the outcome is decided: the clock stands
};

// The stolen item: the hero touching it picks it up.
class ZedavOdiMissionItem : public eng::Component {
  SF_TYPE(ZedavOdiMissionItem)
  void OnTriggerEnter(eng::Collider& other) override;
};

// The delivery point: the hero reaching it with the item delivers it.
class ZedavOdiMissionDeliveryPoint : public eng::Component {
  SF_TYPE(ZedavOdiMissionDeliveryPoint)
  void OnTriggerEnter(eng::Collider& other) override;
};

}  // namespace game
