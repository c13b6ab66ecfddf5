#pragma once
// What the delivery and checkpoint runs share: a start point, a list of points to reach, the hero
// once he has begun, and a clock that runs from the beginning of the run against limitTime. The
// run fails when the clock runs out and succeeds a moment after the last point; stars go by the
// clock's time.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "game/missions/mission.h"

namespace game {

class TimedRunMission : public Mission {
  SF_TYPE(TimedRunMission)

  eng::Ref<eng::Transform> startPos;
  std::vector<eng::Ref<eng::Transform>> endPos;
  eng::Ref<eng::Transform> player;
  float limitTime = 3600;
  float elapsedTime = 0;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("startPos", startPos);
    v("endPos", endPos);
    v("limitTime", limitTime, eng::FieldFlag::NonNegative);
  }

  int CheckResult() override;

 protected:
  // One frame of the clock while the run is on: shown, and a failure once it passes limitTime.
  void RunClock();
  // Succeeds after seconds of game time, unless the run ended before.
  eng::Routine FinishAfter(float seconds);

  // endPos from the points of kind Point among the mission's children, in tree order.
  template <class Point>
  void GrabEndPosOf() {
    endPos.clear();
    std::vector<Point*> points;
    gameObject().template GetComponentsInChildren<Point>(points, true);
    for (Point* point : points) endPos.emplace_back(&point->transform());
  }
};

}  // namespace game
