/*
 * Decides a car chase. The car's stop leads through OnCarStopped to a delayed success, while
 * UpdateMission watches the clock and the car's escape for a failure. done records that the car
 * was stopped or got away, so the first of these two events wins; stopped_ also halts the clock,
 * and finished_ is tested again after the delays.
 */
#include "game/missions/stop_racing_mission.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "game/city/chase/racing_car.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/chase_car.h"
#include "game/missions/mission_manager.h"

namespace game {

std::string StopRacingMission::FieldProblem() const {
  if (!racingCarPrefab) return "racingCarPrefab names no car template";
  return {};
}

void StopRacingMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  RacingCar* made =
      MakeChaseCar(world(), racingCarPrefab, transform().position(), "StopRacingMission");
  car = made;
  elapsedTime = 0;
  done = false;
  stopped_ = false;
  SceneUIManager* shell = ui();
  if (made) {
    target = made->target;
    // The handler lives in the car's event and may be called when the mission is gone, so it holds
    // a Ref and not a plain pointer.
    const eng::Ref<StopRacingMission> self = this;
    made->carStopped.Add([self] {
      if (StopRacingMission* mission = self.Get()) mission->OnCarStopped();
    });
    made->canZip = true;
    if (IStopCarHud* hud = shell ? shell->stopRacingMissionUI.Get() : nullptr) hud->SetCar(made);
  }
  if (IEmergencyNotice* notice = shell ? shell->emergeciesUI.Get() : nullptr) {
    const eng::OffScreenTarget* marker = target.Get();
    notice->SetNotification(kNotice, marker ? marker->icon : std::string());
  }
  missionManager.SendMissionAcceptTracking(*this);
  missionManager.OnMissionActive(*this);
}

void StopRacingMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_ || stopped_) return;
  elapsedTime += eng::Time::deltaTime(world());
  // The clock shows the time left: with a timeLimit of 95 it first appears at just under 90.
  if (elapsedTime > kClockShownAfter) ShowClock(timeLimit - elapsedTime);
  // An escape does not halt this test. If the car gets away at 94 s of 95, the time-out fails the
  // mission before the 2.5 s wait is over.
  if (elapsedTime > timeLimit) {
    FinishMission(false, true);
    return;
  }
  RacingCar* chased = car.Get();
  // done keeps later updates from starting a second FailLater while the first still waits.
  if (chased && chased->escaped && !done) {
    done = true;
    chased->canZip = false;
    StartRoutine(FailLater());
  }
}

void StopRacingMission::OnCarStopped() {
  // A car that has already got away no longer counts as stopped, even if it halts during the
  // failure delay.
  if (finished_ || done) return;
  done = true;
  stopped_ = true;
  if (RacingCar* chased = car.Get()) chased->canZip = false;
  StartRoutine(DoneMissionDelay());
}

eng::Routine StopRacingMission::DoneMissionDelay() {
  co_await eng::Seconds{kSuccessDelay};
  // The mission may have been finished by another path during the wait, and it must not end twice.
  if (!finished_) FinishMission(true, true);
}

eng::Routine StopRacingMission::FailLater() {
  co_await eng::Seconds{kFailDelay};
  FailMissionDelay();
}

void StopRacingMission::FailMissionDelay() {
  if (!finished_) FinishMission(false, true);
}

void StopRacingMission::HideHints() {
  SceneUIManager* shell = ui();
  if (IStopCarHud* hud = shell ? shell->stopRacingMissionUI.Get() : nullptr) {
    hud->HideAttack();
    hud->HideZip();
  }
}

void StopRacingMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  if (success) {
    if (AchievementObserver* hub = SceneAchievements(world());
        hub && !hub->onPlayerStopCar.empty()) {
      hub->onPlayerStopCar.Raise();
    }
  }
  HideHints();
}

void StopRacingMission::KillMission() {
  HideHints();
  HideClock();
}

void StopRacingMission::OnDestroy() {
  if (RacingCar* chased = car.Get()) world().Destroy(chased->gameObject());
}

// The time stands still once the car is stopped, so the success delay costs no star: a stop at
// 59.5 s still beats a value of 60, which 60.5 would not.
int StopRacingMission::CheckResult() { return conditions.TimeStars(elapsedTime, failed_); }

}  // namespace game

SF_REGISTER(game::StopRacingMission, "Game.StopRacingMission", SF_BASES(game::Mission));
