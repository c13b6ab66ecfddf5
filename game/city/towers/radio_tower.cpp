/*
 * Runs a tower's capture from the hero's approach to the stored result. Update measures the hero's
 * distance and offers or withdraws the shared activate button, whose click starts the first wave
 * through StartActivation. The end of a wave reaches OnGroupEliminated, which spawns the next one
 * or, after the last, starts the cinematic coroutine. The flags started and unlocked gate these
 * steps: the button is offered only while both are false, and a wave's end counts only while
 * started is true.
 */
#include "game/city/towers/radio_tower.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/button.h"
#include "game/enemies/enemies_group.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/fight_group.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {
namespace {

eng::Button* ActivateButton(const eng::World& world) {
  SceneUIManager* shell = SceneUI(world);
  return shell ? shell->activateBtn.Get() : nullptr;
}

eng::CameraBrain* MainBrain(const eng::World& world) {
  eng::Camera* main = eng::Camera::main(world);
  return main ? main->GetComponent<eng::CameraBrain>() : nullptr;
}

}  // namespace

std::string RadioTower::CaptureKey(int towerId) {
  return kCaptureKeyPrefix + std::to_string(towerId);
}

// Returns the first problem found, naming the wave by its index: trouble in the second wave is
// reported under phases[1].phaseData. An empty string means the checks passed.
std::string RadioTower::FieldProblem() const {
  if (phases.empty()) return "phases is empty; a tower needs at least one wave";
  for (std::size_t i = 0; i < phases.size(); ++i) {
    const std::string problem = FightGroupProblem(enemiesGroupPrefab, phases[i].phaseData,
                                                  "phases[" + std::to_string(i) + "].phaseData");
    if (!problem.empty()) return problem;
  }
  return {};
}

void RadioTower::Start() {
  started = false;
  // A capture lasts for good: the key read is the one the cinematic writes.
  if (eng::Prefs::GetInt(world(), CaptureKey(id), 0) == 1) {
    unlocked = true;
    ShowLabel(kUnlockedText);
    ShowProgressBar(false);
    if (eng::OffScreenTarget* marker = missionIndicator.Get())
      marker->gameObject().SetActive(false);
  } else {
    ShowLabel(kLockedText);
    ShowProgressBar(false);
  }
}

void RadioTower::Update() {
  const PlayerManager* hero = ScenePlayer(world());
  if (!hero) return;
  if (eng::Image* fill = progress.Get(); fill && !phases.empty()) {
    // The share of waves cleared: with 4 waves and currentPhase at 1 the bar stands at 0.25, and
    // it reaches 1 when the last wave falls. The test for empty phases keeps the divisor above
    // zero.
    fill->SetFillAmount(static_cast<float>(currentPhase) / static_cast<float>(phases.size()));
  }
  const float d = eng::Vec3::Distance(hero->transform().position(), transform().position());
  eng::OffScreenTarget* marker = missionIndicator.Get();
  if (d < kMarkerDistance) {
    if (marker) marker->SetEnabled(true);
  } else {
    if (marker) marker->SetEnabled(false);
    // A running fight must not return here, because the abandon check at the end needs distances
    // far beyond the marker's range.
    if (!started) {
      Withdraw();
      return;
    }
  }
  eng::Button* button = ActivateButton(world());
  if (d < kActivateDistance && !unlocked && !started) {
    if (button && !offering()) Offer(*button);
  } else {
    Withdraw();
  }
  if (d > kAbandonDistance && started) KillMission();
}

void RadioTower::OnDisable() { Withdraw(); }

void RadioTower::Offer(eng::Button& button) {
  // One tower at a time holds the shared button; a tower that finds it offered by another waits.
  if (button.gameObject().activeSelf()) return;
  eng::Log::Info("Really?");
  button.gameObject().SetActive(true);
  // The listener finds the tower through a Ref, so a click that comes after the tower is gone does
  // nothing.
  const eng::Ref<RadioTower> self = this;
  listener_ = button.onClick.Add([self] {
    if (RadioTower* tower = self.Get()) tower->StartActivation();
  });
  // Remembered so that Withdraw takes the listener off this very button instead of looking the
  // shared one up again.
  offeredOn_ = &button;
}

void RadioTower::Withdraw() {
  // A zero token means this tower has made no offer. Update can therefore call this every frame
  // without hiding a button that another tower is offering.
  if (listener_ == 0) return;
  if (eng::Button* button = offeredOn_.Get()) {
    button->onClick.Remove(listener_);
    button->gameObject().SetActive(false);
  }
  listener_ = 0;
  offeredOn_ = nullptr;
}

void RadioTower::StartActivation() {
  // This is also registered as an operation, so it checks the state itself and a second call
  // cannot restart a running fight.
  if (started || unlocked) return;
  currentPhase = 0;
  ShowProgressBar(true);
  ShowLabel("");
  SpawnPhase(kWaveDelay);
  started = true;
}

void RadioTower::SpawnPhase(float delay) {
  // Refuses an index outside phases, which is what a tower without waves gets from its very first
  // activation.
  if (currentPhase < 0 || static_cast<std::size_t>(currentPhase) >= phases.size()) {
    eng::Log::Error("RadioTower " + gameObject().name() + ": no wave " +
                    std::to_string(currentPhase) + " among its " + std::to_string(phases.size()));
    return;
  }
  const PlayerManager* hero = ScenePlayer(world());
  // Enemies follow the hero's level: a hero at level 7 meets a wave of level 17, and without a
  // hero the wave gets level 10.
  const int level = (hero ? hero->level : 0) + kLevelsAbovePlayer;
  EnemiesGroup* group =
      SpawnFightGroup(world(), enemiesGroupPrefab, transform().position(), eng::Quat::identity,
                      level, phases[static_cast<std::size_t>(currentPhase)].phaseData, &delay);
  enemiesGroup = group;
  if (!group) return;
  const eng::Ref<RadioTower> self = this;
  group->groupEliminated.Add([self] {
    if (RadioTower* tower = self.Get()) tower->OnGroupEliminated();
  });
}

void RadioTower::OnGroupEliminated() {
  // A group that reports its end after KillMission has cleared started must not advance the count.
  if (!started) return;
  ++currentPhase;
  // After the increment currentPhase is both the number of cleared waves and the index of the
  // next. With 3 waves, values 1 and 2 spawn phases[1] and phases[2], and 3 unlocks the tower.
  if (static_cast<std::size_t>(currentPhase) == phases.size()) {
    UnlockAntenna();
  } else {
    SpawnPhase(kWaveDelay);
  }
}

void RadioTower::UnlockAntenna() {
  // Stops a cinematic already under way, so that two never run side by side on this tower.
  StopRoutine(cinematic_);
  cinematic_ = StartRoutine(UnlockCinematic());
}

eng::Routine RadioTower::UnlockCinematic() {
  eng::CameraBrain* brain = MainBrain(world());
  const float blend = brain ? brain->defaultBlendTime() : 0;
  if (brain) brain->SetDefaultBlendTime(kCinematicBlend);
  ShowLabel(kUnlockedText);
  ShowProgressBar(false);
  // Set before the first wait, so Update makes no new offer during the cinematic. The stored
  // capture is written only after that wait.
  unlocked = true;
  if (eng::GameObject* view = towerCamera.Get()) view->SetActive(true);
  co_await eng::Seconds{kCinematicSeconds};
  eng::Prefs::SetInt(world(), CaptureKey(id), 1);
  eng::Prefs::Save(world());
  if (SceneUIManager* shell = SceneUI(world())) {
    if (eng::GameObject* panel = shell->radioComplete.Get()) panel->SetActive(true);
  }
  co_await eng::Seconds{kPanelSeconds};
  // The fight is over: the view goes back to the hero (blending as it came), and the tower is
  // left as a captured tower starts, so walking away never relabels it.
  if (eng::GameObject* view = towerCamera.Get()) view->SetActive(false);
  // The brain is looked up afresh, since the pointer taken before the waits may no longer be the
  // main camera's.
  if (eng::CameraBrain* now = MainBrain(world())) now->SetDefaultBlendTime(blend);
  started = false;
  if (eng::OffScreenTarget* marker = missionIndicator.Get()) marker->gameObject().SetActive(false);
}

void RadioTower::KillMission() {
  if (EnemiesGroup* group = enemiesGroup.Get()) group->EliminateGroup();
  enemiesGroup = nullptr;
  started = false;
  currentPhase = 0;
  ShowLabel(unlocked ? kUnlockedText : kLockedText);
  ShowProgressBar(false);
  if (eng::OffScreenTarget* marker = missionIndicator.Get()) marker->gameObject().SetActive(false);
}

void RadioTower::ShowLabel(const char* label) {
  if (eng::Text* text = lockedText.Get()) text->SetText(label);
}

void RadioTower::ShowProgressBar(bool on) {
  // Acts only on a change of state, so repeated calls leave the bar untouched.
  if (eng::GameObject* bar = progressBar.Get(); bar && bar->activeSelf() != on) bar->SetActive(on);
}

}  // namespace game

SF_REGISTER(game::RadioTower, "Game.RadioTower", SF_BASES(eng::Component));
SF_OPERATIONS(game::RadioTower, eng::Component,
              eng::op("StartActivation", &game::RadioTower::StartActivation),
              eng::op("UnlockAntenna", &game::RadioTower::UnlockAntenna))
