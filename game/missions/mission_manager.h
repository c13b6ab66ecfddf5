#pragma once
// The game scene's mission scheduler, reached through the scene registry. It keeps three slots of
// at most one live mission each: the main slot (the story, played in list order and stored across
// launches), the emergency slot (a random emergency forced on a hero idle too long) and the
// challenge slot (a random side mission offered while the main mission is not being played). It
// copies missions from the templates of its three lists, starts them, reports their start and
// finish, hands each rated end to missionComplete and spawns the next mission.
//
// Switched on by activating its object; spawnMission is the master switch.
#include <cstddef>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/foundation/scene/mission_schedule.h"
#include "game/foundation/shell/shell_missions.h"
#include "game/liveops/tracked_mission.h"
#include "game/missions/mission.h"
#include "game/missions/mission_result.h"

namespace game {

class SceneUIManager;

class MissionManager : public eng::Component, public IMissionSchedule, public IShellMissions {
  SF_TYPE(MissionManager)

  static constexpr const char* kMissionIndexKey = "MissionIndex";
  static constexpr const char* kMissionLoopKey = "MissionLoop";
  static constexpr float kNextMissionDelay = 3;  // game seconds
  static constexpr int kBuiltInIdleSeconds = 60;

  std::vector<eng::Ref<Mission>> mainMissions;  // story order
  std::vector<eng::Ref<Mission>> challengeMissions;
  std::vector<eng::Ref<Mission>> emergencyMissions;
  // What each slot last started. A slot counts as empty once its mission has ended or gone.
  eng::Ref<Mission> mainMission;
  eng::Ref<Mission> emergencyMission;
  eng::Ref<Mission> challengeMission;
  eng::Ref<SceneUIManager> sceneUIManager;
  eng::Event<const MissionResult&> missionComplete;
  bool missionInprogress = false;
  float inactiveTimer = 0;  // game seconds without an active mission
  int missionIndex = 0;
  int loop = 0;  // passes completed over mainMissions
  bool spawnMission = true;
  int emergencyIndex = 0;
  int challengeIndex = 0;
  MissionCategory previousMission = MissionCategory::Main;
  int missionCount = 0;  // starts since the scene loaded, every slot

  template <class V>
  void Fields(V& v) {
    v("mainMissions", mainMissions);
    v("challengeMissions", challengeMissions);
    v("emergencyMissions", emergencyMissions);
    v("sceneUIManager", sceneUIManager);
    v("spawnMission", spawnMission);
  }

  void Start() override;
  void Update() override;

  // The main mission at missionIndex, after delay game seconds (which stand still while paused).
  void SpawnMission(float delay) override;
  void SpawnMissionImmidiately();
  // The mission of previousMission's kind again (the same list entry).
  void RespawnMission();
  // Abandons the live main mission, reporting it lost; spawns nothing.
  void ClearMission() override;

  // The main template the stored "MissionIndex" leads to: a stored index past the end leads to
  // where the next start wraps (entry 1). Null for an empty list or an empty entry; a negative
  // stored index is an error and reads as entry 0, as the next start does.
  Mission* GetNextMission() const;
  // The level number: the story runs on without a gap across passes.
  int GetMissionIndexNonLoop() const;

  void OnMissionActive(Mission& mission);
  void OnMissionInactive(Mission& mission);
  // The start report, once per mission; from then on the mission counts its duration.
  void SendMissionAcceptTracking(Mission& mission);

  void OnMainMissionEnd(bool success, bool showRate, Mission& mission, bool showFailPanel);
  void OnEmergencyMissionEnd(bool success, bool showRate, Mission& mission, bool showFailPanel);
  void OnChallengeMissionEnd(bool success, bool showRate, Mission& mission, bool showFailPanel);

  TrackedSlot SlotOf(const Mission& mission) const;
  // Live: started by this scheduler, not yet ended, abandoned or destroyed.
  static bool Live(const eng::Ref<Mission>& slot);

  bool MissionsOn() const override { return spawnMission; }
  void SwitchOn() override;
  eng::Transform* NextMissionPlace() override;
  eng::Event<const MissionResult&>& MissionCompleteEvent() override { return missionComplete; }

  int MainMissionIndex() const override { return missionIndex; }
  int MainLevelNumber() const override { return GetMissionIndexNonLoop(); }
  void AdvanceMainMission() override { ++missionIndex; }

 private:
  struct SlotState {
    eng::EventToken handler = 0;
    bool lastActive = false;  // the mission's isMissionActive when it went
    std::size_t logEntry = 0;
    bool logged = false;
  };

  eng::Ref<Mission>& SlotRef(MissionCategory slot);
  SlotState& State(MissionCategory slot) { return slots_[static_cast<std::size_t>(slot)]; }
  Mission* StartIn(MissionCategory slot, const std::vector<eng::Ref<Mission>>& list,
                   std::size_t index);
  void KillAndDetach(MissionCategory slot);
  void Detach(MissionCategory slot, Mission& mission);
  // Common end steps: the rated result to missionComplete when one is wanted, the log entry.
  void HandOverEnd(MissionCategory slot, bool success, bool showRate, Mission& mission,
                   bool showFailPanel);
  void StartEmergency();
  void TryStartChallenge();
  bool MainWasActive() const;
  void StartMainAtIndex();
  // Wraps missionIndex for a start (past the end: entry 1 of the next pass, stored).
  void WrapIndex();
  int IdleLimit() const;
  void HideClock() const;
  eng::Routine SpawnAfter(float delay);

  SlotState slots_[3];
  bool reportedEmpty_ = false;
};

}  // namespace game
