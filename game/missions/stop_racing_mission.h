#pragma once
// Stop the car: a car speeds along the city's racing route from the mission's start, and the
// hero must zip onto it and brake it to a stop within timeLimit. The car getting away fails the
// mission 2.5 s later, the clock at once. The mission is active from its start, and the car
// leaves the city with it. Stars by the time the chase took.
//
// A stopped car is the outcome: the clock stops there, and the success 1 s later cannot be
// overtaken by the time-out.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/off_screen_target.h"
#include "game/missions/mission.h"

namespace game {

class RacingCar;

class StopRacingMission : public Mission {
  SF_TYPE(StopRacingMission)

  static constexpr const char* kNotice = "STOP THE CAR!!!";
  static constexpr float kClockShownAfter = 5;  // seconds
  static constexpr float kSuccessDelay = 1;     // game seconds after the car stops
  static constexpr float kFailDelay = 2.5f;     // game seconds after the car gets away

  eng::TemplateRef racingCarPrefab;
  float timeLimit = 95;
  eng::Ref<eng::OffScreenTarget> target;
  float elapsedTime = 0;
  eng::Ref<RacingCar> car;
  bool done = false;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("racingCarPrefab", racingCarPrefab);
    v("timeLimit", timeLimit, eng::FieldFlag::NonNegative);
  }
  std::string FieldProblem() const;

  void StartMission(MissionManager& missionManager) override;
  void UpdateMission() override;
  void FinishMission(bool success, bool showFailPanel) override;
  // Takes the chase's hints and clock away; the car goes with the mission's object.
  void KillMission() override;
  int CheckResult() override;
  void OnDestroy() override;

  void OnCarStopped();
  void FailMissionDelay();

  bool stopped() const { return stopped_; }

 private:
  void HideHints();
  eng::Routine DoneMissionDelay();
  eng::Routine FailLater();

  bool stopped_ = false;  // the car was stopped: the clock stands, the success is decided
};

}  // namespace game
