/*
 * Runs three mission slots over one shared path: StartIn copies a template into a slot, logs it
 * and hooks its finish event, and the slot's end handler or KillAndDetach unhooks it again. Update
 * first samples the live missions, then counts idle time towards an emergency, and last tries a
 * challenge. The end handlers report the result, unhook the mission and raise missionComplete.
 * Ending a main mission does not advance missionIndex here; AdvanceMainMission does, and the next
 * main start wraps and stores it.
 */
#include "game/missions/mission_manager.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/remote_config_control.h"
#include "game/liveops/tracker_manager.h"
#include "game/missions/mission_log.h"

namespace game {

namespace {

const char* SlotName(MissionCategory slot) {
  switch (slot) {
    case MissionCategory::Main:
      return "main";
    case MissionCategory::Emergency:
      return "emergency";
    case MissionCategory::Challenge:
      return "challenge";
  }
  return "main";
}

// The category of a list entry, or fallback when the index or the entry is gone.
MissionCategory CategoryAt(const std::vector<eng::Ref<Mission>>& list, int index,
                           MissionCategory fallback) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return fallback;
  const Mission* entry = list[static_cast<std::size_t>(index)].Get();
  return entry ? entry->category : fallback;
}

// Where a start at index lands in a list of count: past the end, entry 1 of the next pass (entry
// 0 is the story's opening, played once), or entry 0 when the story is a single mission.
int WrappedStart(int index, std::size_t count) {
  // With five missions, 3 stays 3, while 5 and 7 both become 1; with one mission, 1 becomes 0.
  // Callers rule out an empty list first, since 0 would not be a valid entry there.
  if (index < 0) return 0;
  if (static_cast<std::size_t>(index) < count) return index;
  return count > 1 ? 1 : 0;
}

bool Paused(const eng::World& world) {
  const TimeManager* time = TimeManager::instance(world);
  return time && time->pause;
}

}  // namespace

// A slot can still point at a mission that has ended, so a filled reference alone does not make it
// live.
bool MissionManager::Live(const eng::Ref<Mission>& slot) {
  const Mission* mission = slot.Get();
  return mission && !mission->finished();
}

eng::Ref<Mission>& MissionManager::SlotRef(MissionCategory slot) {
  switch (slot) {
    case MissionCategory::Emergency:
      return emergencyMission;
    case MissionCategory::Challenge:
      return challengeMission;
    case MissionCategory::Main:
      break;
  }
  return mainMission;
}

void MissionManager::Start() {
  // Both values must be in place before the spawn below, which picks the template by the index and
  // works out the logged level from the two.
  missionIndex = eng::Prefs::GetInt(world(), kMissionIndexKey, 0);
  loop = eng::Prefs::GetInt(world(), kMissionLoopKey, 0);
  if (spawnMission) SpawnMissionImmidiately();
  if (const SceneReferences* refs = SceneReferences::instance(world())) {
    if (SceneUIManager* shell = refs->sceneUIManager.Get()) sceneUIManager = shell;
  }
}

void MissionManager::Update() {
  if (!spawnMission) return;
  MissionLog* log = world().FindService<MissionLog>();
  for (MissionCategory slot :
       {MissionCategory::Main, MissionCategory::Emergency, MissionCategory::Challenge}) {
    // Activity and duration are copied every frame because a mission destroyed from outside can no
    // longer be asked. MainWasActive and the log then go by the last values seen.
    const Mission* live = SlotRef(slot).Get();
    if (!live || live->finished()) continue;
    SlotState& state = State(slot);
    state.lastActive = live->isMissionActive;
    if (log && state.logged) log->Ran(state.logEntry, live->duration);
  }
  bool idle = false;
  // A live emergency counts as progress even before it is active, so the idle timer stands still
  // for as long as it lives.
  if (Live(emergencyMission)) {
    missionInprogress = true;
  } else {
    const bool mainLive = Live(mainMission);
    const bool challengeLive = Live(challengeMission);
    missionInprogress = (challengeLive && challengeMission->isMissionActive) ||
                        (mainLive && mainMission->isMissionActive);
    idle = !missionInprogress;
  }
  if (idle) {
    // Idle frames add up, and an active mission only pauses the sum; OnMissionActive and a main
    // start set it back to zero. The limit must be exceeded, so at 60 seconds exactly nothing
    // happens yet.
    inactiveTimer += eng::Time::deltaTime(world());
    if (inactiveTimer > static_cast<float>(IdleLimit())) StartEmergency();
  }
  // Comes after the idle check, so an emergency started in this same frame already blocks the
  // challenge.
  TryStartChallenge();
}

int MissionManager::IdleLimit() const {
  const RemoteConfigControl* remote = RemoteConfigControl::instance(world());
  return remote ? remote->time_tele_to_mission : kBuiltInIdleSeconds;
}

void MissionManager::StartEmergency() {
  // Checked before the kills, so that without any emergency to offer the waiting missions stay.
  if (emergencyMissions.empty()) return;
  KillAndDetach(MissionCategory::Main);
  KillAndDetach(MissionCategory::Challenge);
  HideClock();
  // Kept in the field because RespawnMission repeats this same entry and the end handler looks up
  // its category.
  emergencyIndex = world().random().Range(0, static_cast<int>(emergencyMissions.size()));
  StartIn(MissionCategory::Emergency, emergencyMissions, static_cast<std::size_t>(emergencyIndex));
}

// Once the main mission has ended or gone, the slot's last recorded flag answers instead. A main
// mission that ended while active therefore keeps challenges away until the next main start clears
// the flag.
bool MissionManager::MainWasActive() const {
  if (const Mission* live = mainMission.Get(); live && !live->finished()) {
    return live->isMissionActive;
  }
  return slots_[static_cast<std::size_t>(MissionCategory::Main)].lastActive;
}

// Tried every frame, so a challenge appears as soon as the last condition clears. In the first
// pass, indexes 0 and 1 are turned away and 2 goes on; from loop 1 onwards index 1 goes on too.
void MissionManager::TryStartChallenge() {
  if (challengeMissions.empty() || Live(challengeMission) || Live(emergencyMission)) return;
  // The first two story missions come without side missions.
  if (missionIndex <= 1 && loop < 1) return;
  if (MainWasActive() || Paused(world())) return;
  challengeIndex = world().random().Range(0, static_cast<int>(challengeMissions.size()));
  StartIn(MissionCategory::Challenge, challengeMissions, static_cast<std::size_t>(challengeIndex));
}

void MissionManager::SpawnMission(float delay) {
  if (spawnMission) StartRoutine(SpawnAfter(delay));
}

eng::Routine MissionManager::SpawnAfter(float delay) {
  // The index is read after the wait, so an AdvanceMainMission during the delay decides what
  // spawns. The spawnMission switch was read before it.
  co_await eng::Seconds{delay};
  SpawnMissionImmidiately();
}

void MissionManager::SpawnMissionImmidiately() {
  if (mainMissions.empty()) {
    // Reported once per manager, as delayed spawns can come back here again and again.
    if (!reportedEmpty_) eng::Log::Error("MissionManager: mainMissions is empty; no story to play");
    reportedEmpty_ = true;
    return;
  }
  WrapIndex();
  inactiveTimer = 0;
  // StartIn clears the slot too, but only after it has found a template. Killing here removes the
  // old mission even when the new list entry is empty.
  KillAndDetach(MissionCategory::Main);
  StartMainAtIndex();
}

void MissionManager::WrapIndex() {
  if (missionIndex < 0) {
    eng::Log::Error("MissionManager: MissionIndex " + std::to_string(missionIndex) +
                    " is not a story mission; starting from the first");
    missionIndex = 0;
    return;
  }
  if (static_cast<std::size_t>(missionIndex) < mainMissions.size()) return;
  // With ten missions, index 10 in loop 0 becomes index 1 in loop 1. Only the loop is stored here;
  // StartMainAtIndex stores the index.
  missionIndex = WrappedStart(missionIndex, mainMissions.size());
  ++loop;
  eng::Prefs::SetInt(world(), kMissionLoopKey, loop);
}

void MissionManager::StartMainAtIndex() {
  StartIn(MissionCategory::Main, mainMissions, static_cast<std::size_t>(missionIndex));
  // AdvanceMainMission changes the index in memory only, so this is where its step is saved.
  eng::Prefs::SetInt(world(), kMissionIndexKey, missionIndex);
}

void MissionManager::RespawnMission() {
  switch (previousMission) {
    case MissionCategory::Emergency:
      HideClock();
      StartIn(MissionCategory::Emergency, emergencyMissions,
              static_cast<std::size_t>(emergencyIndex));
      return;
    case MissionCategory::Challenge:
      StartIn(MissionCategory::Challenge, challengeMissions,
              static_cast<std::size_t>(challengeIndex));
      // The story is scheduled beside the repeated challenge, because a challenge that became
      // active has abandoned the main mission. The later main spawn clears only the main slot.
      SpawnMission(kNextMissionDelay);
      return;
    case MissionCategory::Main:
      break;
  }
  if (mainMissions.empty()) return;
  WrapIndex();
  inactiveTimer = 0;
  StartMainAtIndex();
}

void MissionManager::ClearMission() {
  Mission* live = mainMission.Get();
  if (!live || live->finished()) return;
  // Sent while the mission still exists, since the tracker is handed the mission itself. The
  // tracker gets a loss, but the run log records Abandoned through KillAndDetach.
  TrackerManager::SendLevelStatusFinish(world(), false, GetMissionIndexNonLoop(),
                                        CategoryName(live->category), live);
  KillAndDetach(MissionCategory::Main);
  HideClock();
}

Mission* MissionManager::GetNextMission() const {
  if (mainMissions.empty()) return nullptr;
  // Reads the stored index and not missionIndex, so AdvanceMainMission alone does not change the
  // answer.
  const int stored = eng::Prefs::GetInt(world(), kMissionIndexKey, 0);
  if (stored < 0) {
    eng::Log::Error("MissionManager: stored MissionIndex " + std::to_string(stored) +
                    " is not a story mission; the first one is next");
  }
  return mainMissions[static_cast<std::size_t>(WrappedStart(stored, mainMissions.size()))].Get();
}

int MissionManager::GetMissionIndexNonLoop() const {
  const int count = static_cast<int>(mainMissions.size());
  // Every pass after the first skips entry 0 and so adds count - 1 levels. With ten missions,
  // index 9 in loop 0 is level 10; index 10 before wrapping and index 1 in loop 1 both give 11.
  return missionIndex + loop * (count - 1) + 1;
}

// Main and challenge missions may wait side by side, but the first to become active abandons the
// other. An emergency needs no branch, as StartEmergency has already cleared both slots.
void MissionManager::OnMissionActive(Mission& mission) {
  inactiveTimer = 0;
  mission.isMissionActive = true;
  if (mission.category == MissionCategory::Main && Live(challengeMission)) {
    KillAndDetach(MissionCategory::Challenge);
  } else if (mission.category == MissionCategory::Challenge && Live(mainMission)) {
    KillAndDetach(MissionCategory::Main);
  }
}

void MissionManager::OnMissionInactive(Mission& mission) { mission.isMissionActive = false; }

void MissionManager::SendMissionAcceptTracking(Mission& mission) {
  // The flag lives on the mission, so a respawned copy reports its own start. Side missions have
  // no story level and send -1.
  if (mission.trackingSended) return;
  const int level = mission.category == MissionCategory::Main ? GetMissionIndexNonLoop() : -1;
  TrackerManager::SendLevelStatusStart(world(), level, CategoryName(mission.category), &mission);
  mission.trackingSended = true;
}

Mission* MissionManager::StartIn(MissionCategory slot, const std::vector<eng::Ref<Mission>>& list,
                                 std::size_t index) {
  const Mission* source = index < list.size() ? list[index].Get() : nullptr;
  // Returning before the kill leaves the slot's current mission untouched when there is nothing to
  // replace it.
  if (!source) {
    eng::Log::Error(std::string("MissionManager: ") + SlotName(slot) + " list entry " +
                    std::to_string(index) + " is empty; nothing started");
    return nullptr;
  }
  // A slot holds one live mission: a restart into a filled slot abandons what is there.
  KillAndDetach(slot);
  const eng::Transform& pose = source->transform();
  eng::GameObject& made =
      eng::Templates::Instantiate(source->gameObject(), pose.position(), pose.rotation());
  made.SetActive(true);
  auto* mission = made.GetComponent<Mission>();
  if (!mission) return nullptr;  // the copy of a Mission holds one
  SlotRef(slot) = mission;
  SlotState& state = State(slot);
  // Must follow the kill above, whose Detach writes the old mission's flag into this same state.
  state.lastActive = false;
  state.logEntry = world().Service<MissionLog>().Started(
      {source->gameObject().name(), slot,
       slot == MissionCategory::Main ? GetMissionIndexNonLoop() : -1, eng::Time::time(world())});
  state.logged = true;
  mission->StartMission(*this);
  // The handler holds a reference that it checks on each call, so a finish raised after the
  // scheduler has gone does nothing.
  const eng::Ref<MissionManager> self = this;
  state.handler = mission->missionFinish.Add(
      [self, slot](bool success, bool showRate, Mission& ended, bool showFailPanel) {
        MissionManager* me = self.Get();
        if (!me) return;
        switch (slot) {
          case MissionCategory::Main:
            me->OnMainMissionEnd(success, showRate, ended, showFailPanel);
            break;
          case MissionCategory::Emergency:
            me->OnEmergencyMissionEnd(success, showRate, ended, showFailPanel);
            break;
          case MissionCategory::Challenge:
            me->OnChallengeMissionEnd(success, showRate, ended, showFailPanel);
            break;
        }
      });
  return mission;
}

// The end handlers call this while missionFinish is being raised, so the event has to allow a
// handler to be removed during its own call. The activity flag is saved here for MainWasActive.
void MissionManager::Detach(MissionCategory slot, Mission& mission) {
  SlotState& state = State(slot);
  mission.missionFinish.Remove(state.handler);
  state.handler = 0;
  state.lastActive = mission.isMissionActive;
}

void MissionManager::KillAndDetach(MissionCategory slot) {
  Mission* mission = SlotRef(slot).Get();
  // A finished mission is left alone, which keeps its Won or Lost entry from being overwritten
  // with Abandoned.
  if (!mission || mission->finished()) return;
  mission->KillMission();
  Detach(slot, *mission);
  mission->MarkAbandoned();
  SlotState& state = State(slot);
  if (state.logged) {
    world().Service<MissionLog>().Ended(state.logEntry, MissionOutcome::Abandoned, -1,
                                        mission->duration);
  }
  world().Destroy(mission->gameObject());
}

void MissionManager::HandOverEnd(MissionCategory slot, bool success, bool showRate,
                                 Mission& mission, bool showFailPanel) {
  int stars = -1;
  // CheckResult runs only when someone listens and the end is a win or a loss with the fail panel.
  // A loss without the panel is logged as Lost with -1 stars.
  if ((success || showFailPanel) && !missionComplete.empty()) {
    stars = mission.CheckResult();
    missionComplete.Raise(MissionResult(mission, showRate, true, stars));
  }
  SlotState& state = State(slot);
  // A missionComplete listener may already have started a new mission in this slot. The log index
  // then belongs to that one, and this check stops it from receiving the old mission's outcome.
  if (state.logged && SlotRef(slot).Get() == &mission) {
    world().Service<MissionLog>().Ended(state.logEntry,
                                        success ? MissionOutcome::Won : MissionOutcome::Lost, stars,
                                        mission.duration);
  }
}

void MissionManager::OnMainMissionEnd(bool success, bool showRate, Mission& mission,
                                      bool showFailPanel) {
  // Reported before missionComplete is raised, because a listener that advances the story would
  // shift the level number.
  TrackerManager::SendLevelStatusFinish(world(), success, GetMissionIndexNonLoop(),
                                        CategoryName(mission.category), &mission);
  // Set before the hand-over, so a listener that calls RespawnMission gets the kind that has just
  // ended. Unlike the other two handlers, this one schedules no spawn.
  previousMission = CategoryAt(mainMissions, missionIndex, mission.category);
  Detach(MissionCategory::Main, mission);
  HideClock();
  HandOverEnd(MissionCategory::Main, success, showRate, mission, showFailPanel);
}

void MissionManager::OnEmergencyMissionEnd(bool success, bool showRate, Mission& mission,
                                           bool showFailPanel) {
  previousMission = CategoryAt(emergencyMissions, emergencyIndex, mission.category);
  TrackerManager::SendLevelStatusFinish(world(), success, -1, CategoryName(mission.category),
                                        &mission);
  Detach(MissionCategory::Emergency, mission);
  HideClock();
  HandOverEnd(MissionCategory::Emergency, success, showRate, mission, showFailPanel);
  // The main story resumes after the delay, its mission having been abandoned when the emergency
  // started. With the fail panel nothing is scheduled here.
  if (!showFailPanel) SpawnMission(kNextMissionDelay);
}

// Follows the emergency's steps with its own list and index; the spawn at the end replaces a main
// mission that is still waiting.
void MissionManager::OnChallengeMissionEnd(bool success, bool showRate, Mission& mission,
                                           bool showFailPanel) {
  previousMission = CategoryAt(challengeMissions, challengeIndex, mission.category);
  TrackerManager::SendLevelStatusFinish(world(), success, -1, CategoryName(mission.category),
                                        &mission);
  Detach(MissionCategory::Challenge, mission);
  HideClock();
  HandOverEnd(MissionCategory::Challenge, success, showRate, mission, showFailPanel);
  if (!showFailPanel) SpawnMission(kNextMissionDelay);
}

// Emergencies come out as Other, as does a mission that no slot holds. An ended mission keeps its
// slot until another start replaces it or it is destroyed.
TrackedSlot MissionManager::SlotOf(const Mission& mission) const {
  if (mainMission.Get() == &mission) return TrackedSlot::Main;
  if (challengeMission.Get() == &mission) return TrackedSlot::Challenge;
  return TrackedSlot::Other;
}

void MissionManager::SwitchOn() { gameObject().SetActive(true); }

// Moves the template itself, and StartIn later copies the template's pose.
eng::Transform* MissionManager::NextMissionPlace() {
  Mission* next = GetNextMission();
  if (!next) return nullptr;
  // Templates sleep in the scene, so they have not moved onto their sites themselves.
  next->PlaceAtSite();
  return &next->transform();
}

void MissionManager::HideClock() const {
  SceneUIManager* shell = sceneUIManager.Get();
  // Looks the shell up afresh while the stored reference is empty.
  if (!shell) shell = SceneUI(world());
  if (shell) shell->UpdateTimer("");
}

}  // namespace game

SF_REGISTER(game::MissionManager, "Game.MissionManager", SF_BASES(eng::Component));
