/*
 * Carries a mission from its site through its start, its frames and its end, and gives derived
 * missions their shared tools for the marker, the HUD clock and the hero's distance. StartMission
 * must come first: it stores the manager most of the tools need and lets Update call
 * UpdateMission. Derived missions that override these steps call the base version too, and check
 * finished_ before doing more work in a frame. Tools that find no manager, hero or HUD fall back
 * or do nothing.
 */
#include "game/missions/mission.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/off_screen_target.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/liveops/iaa_controller.h"
#include "game/liveops/remote_config_control.h"
#include "game/missions/mission_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

namespace {

constexpr int kBuiltInStartAdInterval = 10;

int StartAdInterval(const eng::World& world) {
  const RemoteConfigControl* remote = RemoteConfigControl::instance(world);
  return remote ? remote->startMissionAdInterval : kBuiltInStartAdInterval;
}

}  // namespace

void Mission::Awake() { PlaceAtSite(); }

void Mission::Update() {
  // A template or a copy nobody started has nothing to run.
  if (started_) UpdateMission();
}

bool Mission::PlaceAtSite() {
  if (site.empty()) return true;
  // A site "Fighting_0" is looked up as "City/MissionSites/Fighting_0".
  const eng::GameObject* marker = world().Find(std::string(kSitesPath) + site);
  if (!marker) {
    eng::Log::Error("Mission " + gameObject().name() + ": the city has no mission site \"" + site +
                    "\"");
    return false;
  }
  // Only the position is taken over; the mission keeps its own rotation.
  transform().SetPosition(marker->transform().position());
  return true;
}

void Mission::StartMission(MissionManager& missionManager) {
  manager = &missionManager;
  finished_ = false;
  failed_ = false;
  started_ = true;
  ++missionManager.missionCount;
  const int interval = StartAdInterval(world());
  // The start is already counted here, so with an interval of 10 the ad comes when the count
  // reaches 10, 20 and so on. Testing for a positive interval first also keeps the remainder from
  // dividing by zero.
  if (interval > 0 && missionManager.missionCount % interval == 0) {
    if (IAAController* ads = IAAController::Instance(world())) {
      ads->ShowInterstitialAds({}, kStartAdPlacement, false);
    }
  }
}

void Mission::UpdateMission() {
  if (!finished_ && trackingSended) duration += eng::Time::deltaTime(world());
}

void Mission::FinishMission(bool success, bool showFailPanel) {
  finished_ = true;
  failed_ = !success;
  // Both flags are set before the listeners run, so a result asked for by one of them already sees
  // failed_. Destroying comes last because the listeners receive this mission by reference.
  if (!missionFinish.empty()) missionFinish.Raise(success, showRate, *this, showFailPanel);
  world().Destroy(gameObject());
}

void Mission::KillMission() {}

int Mission::CheckResult() { return world().random().Range(0, 4); }

TrackedSlot Mission::TrackedSlotOf() const {
  const MissionManager* scheduler = manager.Get();
  return scheduler ? scheduler->SlotOf(*this) : TrackedSlot::Other;
}

float Mission::PlayerDistance() const {
  const PlayerManager* hero = ScenePlayer(world());
  if (!hero) return kNoPlayer;
  return eng::Vec3::Distance(hero->transform().position(), transform().position());
}

void Mission::TakeMarker() {
  missionIndicator = GetComponentInChildren<eng::OffScreenTarget>(true);
  missionIndicatorParticle = GetComponentInChildren<eng::ParticleSystem>(true);
}

void Mission::SetMarker(bool on) {
  // Does nothing until TakeMarker has found the parts, and either part may be missing. Missions
  // call this every frame, so each part is touched only when its state differs; otherwise the
  // particles would be told to play again and again.
  if (eng::OffScreenTarget* target = missionIndicator.Get(); target && target->enabled() != on) {
    target->SetEnabled(on);
  }
  if (eng::ParticleSystem* particles = missionIndicatorParticle.Get();
      particles && particles->isPlaying() != on) {
    if (on) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

SceneUIManager* Mission::ui() const {
  const MissionManager* scheduler = manager.Get();
  if (SceneUIManager* shell = scheduler ? scheduler->sceneUIManager.Get() : nullptr) return shell;
  return SceneUI(world());
}

void Mission::ShowClock(float secondsLeft) const {
  if (SceneUIManager* shell = ui()) {
    // Rounds to the nearest second: 59.6 left shows 60, and 59.4 shows 59.
    shell->UpdateTimer(std::to_string(static_cast<long>(std::lround(secondsLeft))));
  }
}

// The caller owns started and elapsed. It must set started on Arrived, or the next frame within
// range reports the arrival again. The arrival frame adds no time.
Mission::FightClock Mission::StepFightClock(bool started, float& elapsed, float maxTime) {
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return FightClock::Waiting;
  const float distance = PlayerDistance();
  if (!started) {
    // An absent hero is infinitely far away, so the fight keeps waiting.
    if (distance > kFightStartDistance) return FightClock::Waiting;
    SetMarker(false);
    scheduler->OnMissionActive(*this);
    scheduler->SendMissionAcceptTracking(*this);
    return FightClock::Arrived;
  }
  elapsed += eng::Time::deltaTime(world());
  ShowClock(maxTime - elapsed);
  // Reaching maxTime exactly still counts as running; only going past it ends the fight.
  if (elapsed > maxTime) return FightClock::OutOfTime;
  SetMarker(distance >= kFightMarkerDistance);
  return FightClock::Running;
}

void Mission::MarkPresence(float distance, float radius) {
  MissionManager* scheduler = manager.Get();
  if (!scheduler) return;
  if (distance <= radius) {
    SetMarker(false);
    scheduler->OnMissionActive(*this);
    scheduler->SendMissionAcceptTracking(*this);
  } else {
    SetMarker(true);
    isMissionActive = false;
  }
}

void Mission::HideClock() const {
  if (SceneUIManager* shell = ui()) shell->UpdateTimer("");
}

}  // namespace game

SF_REGISTER(game::Mission, "Game.Mission", SF_BASES(eng::Component));
