/*
 * Runs a bomb mission against the clock. It is active from its start, and UpdateMission counts the
 * time and fails the mission at the limit unless the defuse panel has been opened. From then on
 * the panel's success or failure call decides, and the first of the two wins. Every finish goes
 * through FinishMission, which also puts the bomb's widget away.
 */
#include "game/missions/defuse_bomb_mission.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/achievement_observer.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void DefuseBombMission::StartMission(MissionManager& missionManager) {
  Mission::StartMission(missionManager);
  // The verdict, time and panel flag are reset because the same mission object can be started
  // again.
  verdict_ = false;
  if (SceneUIManager* shell = ui()) {
    if (IDefuseBombHud* hud = shell->defuseBombUI.Get()) hud->SetMission(this);
    if (IEmergencyNotice* notice = shell->emergeciesUI.Get())
      notice->SetNotification(kNotice, icon);
    shell->OpenBombDefuseUI();
  }
  elapsedTime = 0;
  defusePanelOpened = false;
  missionManager.SendMissionAcceptTracking(*this);
  missionManager.OnMissionActive(*this);
}

void DefuseBombMission::UpdateMission() {
  Mission::UpdateMission();
  if (finished_) return;
  // A panel that pauses the game does not stop the bomb.
  const TimeManager* clock = TimeManager::instance(world());
  // While the time manager reports a pause, the unscaled frame time is counted instead.
  elapsedTime +=
      clock && clock->pause ? eng::Time::unscaledDeltaTime(world()) : eng::Time::deltaTime(world());
  if (elapsedTime > kClockFrom) ShowClock(timeLimit - elapsedTime);
  // Once the panel has been opened, running out of time no longer fails the mission here; the
  // result comes from OnDefuseSuccess or OnDefuseFailed.
  if (elapsedTime > timeLimit && !defusePanelOpened) {
    FinishMission(false, true);
    return;
  }
  if (eng::GameObject* warning = indicatorEffect.Get()) {
    // The warning shows when time is short or the hero is near, whichever comes first, and goes
    // off again if he walks away early. The object is touched only when its state changes.
    const bool on =
        elapsedTime > kWarningShare * timeLimit || FlatPlayerDistance() < kWarningDistance;
    if (warning->activeSelf() != on) warning->SetActive(on);
  }
}

void DefuseBombMission::DefusePanelOpened() { defusePanelOpened = true; }

void DefuseBombMission::OnDefuseSuccess() {
  // A success finishes the mission only after a delay, so finished_ alone would let a failure or a
  // second success in meanwhile; verdict_ closes that gap.
  if (finished_ || verdict_) return;
  verdict_ = true;
  StartRoutine(FinishDelay());
}

void DefuseBombMission::OnDefuseFailed() {
  if (finished_ || verdict_) return;
  verdict_ = true;
  FinishMission(false, true);
}

eng::Routine DefuseBombMission::FinishDelay() {
  co_await eng::Seconds{kSuccessDelay};
  // Something else may have finished the mission during the delay, and it must not finish twice.
  if (!finished_) FinishMission(true, true);
}

void DefuseBombMission::FinishMission(bool success, bool showFailPanel) {
  Mission::FinishMission(success, showFailPanel);
  // The achievement is raised for a success only, after the base class has finished the mission.
  if (success) {
    if (AchievementObserver* hub = SceneAchievements(world());
        hub && !hub->onPlayerDefuseBomb.empty()) {
      hub->onPlayerDefuseBomb.Raise();
    }
  }
  HideWidget();
}

void DefuseBombMission::KillMission() { HideWidget(); }

void DefuseBombMission::HideWidget() {
  SceneUIManager* shell = ui();
  if (!shell) return;
  // The widget is detached from the mission before it is hidden, so it does not keep pointing at a
  // mission that is over.
  if (IDefuseBombHud* hud = shell->defuseBombUI.Get()) hud->SetMission(nullptr);
  if (eng::Component* widget = shell->defuseBombUI.component()) {
    widget->gameObject().SetActive(false);
  }
}

// Held at 0, since the time can run past the limit while the panel is open.
float DefuseBombMission::TimeLeft() const { return std::max(0.0f, timeLimit - elapsedTime); }

float DefuseBombMission::FlatPlayerDistance() const {
  const PlayerManager* hero = ScenePlayer(world());
  if (!hero) return kNoPlayer;
  const eng::Vec3 a = hero->transform().position();
  const eng::Vec3 b = transform().position();
  // Height is ignored: a hero 3 m and 4 m away along x and z is 5 m off, even on a roof above the
  // bomb.
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace game

SF_REGISTER(game::DefuseBombMission, "Game.DefuseBombMission", SF_BASES(game::Mission));
