#pragma once
// A signal tower: a fixed activity in the city, apart from the mission scheduler. Within 20 m the
// tower's off-screen marker is on; within 5 m of a tower not yet captured the HUD's shared
// activate button shows, and pressing it starts a fight of several waves at the tower. Clearing
// the last wave runs the unlock cinematic through the tower's own camera, stores the capture for
// good and opens the reward panel. Walking more than 500 m away from a running fight abandons it.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/text.h"
#include "game/missions/mission_records.h"

namespace eng {
class Button;
}

namespace game {

class EnemiesGroup;

class RadioTower : public eng::Component {
  SF_TYPE(RadioTower)

  static constexpr const char* kCaptureKeyPrefix = "SignalAntenna_";
  static constexpr const char* kLockedText = "LOCKED";
  static constexpr const char* kUnlockedText = "UNLOCKED";
  static constexpr float kMarkerDistance = 20;    // metres
  static constexpr float kActivateDistance = 5;   // metres
  static constexpr float kAbandonDistance = 500;  // metres
  static constexpr float kWaveDelay = 1;          // game seconds before each wave
  static constexpr int kLevelsAbovePlayer = 10;
  static constexpr float kCinematicBlend = 3;  // seconds of camera blend into and out of it
  static constexpr float kCinematicSeconds = 8.6f;
  static constexpr float kPanelSeconds =
      1;  // after the reward panel shows, before the blend resets

  int id = 0;
  bool unlocked = false;
  eng::TemplateRef enemiesGroupPrefab;  // an EnemiesGroup
  std::vector<EnemiesPhase> phases;
  eng::Ref<eng::OffScreenTarget> missionIndicator;
  eng::Ref<eng::Text> lockedText;
  eng::Ref<eng::GameObject> progressBar;
  eng::Ref<eng::Image> progress;
  eng::Ref<eng::GameObject> towerCamera;
  eng::Ref<EnemiesGroup> enemiesGroup;
  int currentPhase = 0;
  bool started = false;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
    v("phases", phases);
    v("missionIndicator", missionIndicator);
    v("lockedText", lockedText);
    v("progressBar", progressBar);
    v("progress", progress);
    v("towerCamera", towerCamera);
  }
  // A tower needs at least one wave, each a group the template can make.
  std::string FieldProblem() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The activate button's listener while the hero stands at the tower.
  void StartActivation();
  // Abandons a running fight: its wave goes without a report and the tower is ready again.
  void KillMission();
  // Runs the unlock cinematic at once (a developer's and the scene's hook).
  void UnlockAntenna();

  // Where a capture is stored: "SignalAntenna_" + id.
  static std::string CaptureKey(int towerId);
  // Whether the hero is offered the activate button by this tower now.
  bool offering() const { return listener_ != 0; }

 private:
  void SpawnPhase(float delay);
  void OnGroupEliminated();
  void Offer(eng::Button& button);
  void Withdraw();
  void ShowLabel(const char* label);
  void ShowProgressBar(bool on);
  eng::Routine UnlockCinematic();

  eng::Ref<eng::Button> offeredOn_;  // the button holding our listener
  eng::EventToken listener_ = 0;
  eng::RoutineHandle cinematic_;
};

}  // namespace game
