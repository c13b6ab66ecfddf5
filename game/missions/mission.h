#pragma once
// The base of every mission of the game scene. A mission template stands at one of the city's
// mission sites, named by site ("Fighting_0": the site's kind and number); a copy moves there
// when it wakes, so the city (built when the scene wakes, ahead of the missions) decides where
// missions are.
//
// The scheduler copies a template, calls StartMission and listens to missionFinish; the copy runs
// UpdateMission every frame until it finishes (FinishMission: notified, then removed at the end
// of the frame) or is abandoned (the scheduler calls KillMission, which undoes what the mission
// put into the world, and removes it). A mission never runs twice: a restart makes a new copy.
#include <limits>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "game/foundation/shell/shell_missions.h"
#include "game/missions/mission_records.h"

namespace eng {
class OffScreenTarget;
class ParticleSystem;
}  // namespace eng

namespace game {

class MissionManager;
class SceneUIManager;

class Mission : public eng::Component, public IShellMission {
  SF_TYPE(Mission)

  // Where the city puts its site markers.
  static constexpr const char* kSitesPath = "City/MissionSites/";
  static constexpr const char* kStartAdPlacement = "FA_StartMission";
  static constexpr float kNoPlayer = std::numeric_limits<float>::infinity();

  std::string site;
  eng::Ref<MissionManager> manager;
  MissionCategory category = MissionCategory::Main;
  bool showRate = false;
  // (success, showRate, mission, showFailPanel)
  eng::Event<bool, bool, Mission&, bool> missionFinish;
  bool isMissionActive = false;
  bool trackingSended = false;
  // Seconds of game time since the mission's start report, sent with its finish report.
  float duration = 0;
  MissionCondition conditions;

  template <class V>
  void Fields(V& v) {
    v("site", site);
    v("category", category);
    v("showRate", showRate);
    v("conditions", conditions);
  }

  void Awake() override;
  void Update() override;

  // The base part of every start: counts the start and shows the start interstitial at every
  // startMissionAdInterval-th start of the run (none for an interval of 0).
  virtual void StartMission(MissionManager& missionManager);
  // The base part of every frame: counts duration once the start report is out.
  virtual void UpdateMission();
  // Finished, then missionFinish, then the object goes at the end of the frame.
  virtual void FinishMission(bool success, bool showFailPanel);
  // Undoes what the mission put into the world; the base has nothing to undo.
  virtual void KillMission();
  // 0 to 3 stars; the base draws them at random.
  virtual int CheckResult();

  // Moves onto the named site; false, with an error naming the mission and the site, when the
  // city has no such site. A mission without a site stays where the scene put it.
  bool PlaceAtSite();

  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  bool started() const { return started_; }
  // Set by the scheduler when it abandons the mission, so nothing of it runs in the frame left.
  void MarkAbandoned() { finished_ = true; }

  float TrackedDuration() const override { return duration; }
  TrackedSlot TrackedSlotOf() const override;
  bool IsMainMission() const override { return category == MissionCategory::Main; }
  std::string CategoryText() const override { return CategoryName(category); }

  // From the hero to the mission, in metres; kNoPlayer while there is no hero.
  float PlayerDistance() const;

 protected:
  // The marker: the off-screen indicator target and the first particle effect among the
  // mission's children. Switching it on enables the target and plays the particles.
  void TakeMarker();
  void SetMarker(bool on);
  // The HUD clock: the seconds left, rounded to whole seconds; the empty text hides it.
  void ShowClock(float secondsLeft) const;
  void HideClock() const;

  // The fights that wait for the hero: nothing runs until he comes within kFightStartDistance;
  // then (Arrived) the marker goes and the scheduler hears that the mission is active and taken
  // on; from the next frame the clock counts elapsed up against maxTime, the marker showing again
  // while he is kFightMarkerDistance or more away, until the time runs out (OutOfTime).
  static constexpr float kFightStartDistance = 5;    // metres
  static constexpr float kFightMarkerDistance = 50;  // metres
  enum class FightClock { Waiting, Arrived, Running, OutOfTime };
  FightClock StepFightClock(bool started, float& elapsed, float maxTime);
  SceneUIManager* ui() const;
  // The hero within radius: marker off, the mission active and its start reported; farther:
  // marker on and the mission not active. The missions that are played where they stand.
  void MarkPresence(float distance, float radius);

  bool finished_ = false;
  bool failed_ = false;
  eng::Ref<eng::OffScreenTarget> missionIndicator;
  eng::Ref<eng::ParticleSystem> missionIndicatorParticle;

 private:
  bool started_ = false;
};

}  // namespace game
