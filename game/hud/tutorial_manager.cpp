/*
 * Runs the guided swing lesson as one routine and switches the level-gated tutorials on from a
 * per-frame check. The routine slows the world until the hero is in a swing state, restores the
 * speed and measures how long the button is held; a long enough hold slows the world again until
 * the swing ends. These waits have real-time limits, so the lesson moves on without the player.
 * Both outcomes meet at the end, where the mission scheduler is switched on if the scene has one.
 */
#include "game/hud/tutorial_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/player/companion/companion_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_spawner.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/traversal/swing.h"

namespace game {

namespace {

// Switches a level-gated tutorial on once the level is above its gate; a tutorial inside a
// hidden menu is switched on all the same and starts when the menu shows.
void SwitchOnAbove(eng::GameObject* tutorial, int level, int gate) {
  if (tutorial && !tutorial->activeInHierarchy() && level > gate) tutorial->SetActive(true);
}

void Say(const eng::World& world, const char* text) {
  if (CompanionManager* companion = CompanionManager::instance(world)) {
    companion->Say(text, TutorialManager::kSaySize, false);
  }
}

void StopSaying(const eng::World& world) {
  if (CompanionManager* companion = CompanionManager::instance(world)) companion->StopSaying();
}

// The hint is destroyed rather than hidden, and clearing the reference makes a second call do
// nothing.
void Remove(eng::Ref<eng::GameObject>& hint) {
  if (eng::GameObject* o = hint.Get()) o->world().Destroy(*o);
  hint = nullptr;
}

}  // namespace

void TutorialManager::Update() {
  const TimeManager* time = TimeManager::instance(world());
  if (time && time->pause) return;
  const UserData* user = SceneUserData(world());
  // Without save data the level counts as 1, which is below both gates.
  const int level = user ? user->level() : 1;
  SwitchOnAbove(gadgetTut.Get(), level, kGadgetTutLevel);
  SwitchOnAbove(skillTut.Get(), level, kSkillTutLevel);
}

void TutorialManager::ShowSwingTutorial() {
  if (running_) return;  // one lesson at a time
  if (eng::GameObject* hint = swingTutorial.Get()) hint->SetActive(true);
  StartRoutine(GuidedSwing());
  Say(world(), kHoldText);
}

void TutorialManager::CloseSwingTutorial() {
  StopSaying(world());
  Remove(swingTutorial);
}

void TutorialManager::ShowReleaseTutorial() {
  if (eng::GameObject* hint = releaseTutorial.Get()) hint->SetActive(true);
  Say(world(), kReleaseText);
}

void TutorialManager::CloseReleaseTutorial() {
  StopSaying(world());
  Remove(releaseTutorial);
}

void TutorialManager::SetExpectedScale(float scale) {
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = scale;
}

bool TutorialManager::InSwing() const {
  const StateMachineController* machine = machine_.Get();
  const PlayerStateBase* state = machine ? machine->GetCurrentState() : nullptr;
  // Without this test a missing state could equal an empty reference in swingStates_ and count as
  // swinging.
  if (!state) return false;
  return std::any_of(swingStates_.begin(), swingStates_.end(),
                     [state](const eng::Ref<Swing>& s) { return s.Get() == state; });
}

eng::Routine TutorialManager::GuidedSwing() {
  running_ = true;
  // Everything is looked up again after each wait: the hero or the input may be gone by then.
  const auto swingHeld = [this] {
    const InputManager* input = InputManager::instance(world());
    return input && input->swing;
  };

  SetExpectedScale(kSlowScale);
  if (InputManager* input = InputManager::instance(world())) input->JumpReleased();
  swingStates_.clear();
  // Cleared so that without a hero InSwing stays false and the wait below runs out at kSwingWait.
  machine_ = nullptr;
  if (PlayerManager* hero = ScenePlayer(world())) {
    machine_ = hero->GetComponent<StateMachineController>();
    std::vector<Swing*> found;
    hero->GetComponentsInChildren(found, true);
    for (Swing* swing : found) {
      swing->predecideAnimationIndex = 0;  // the lesson shows the first start animation
      swingStates_.emplace_back(swing);
    }
  } else {
    eng::Log::Warning("TutorialManager: no hero for the guided swing");
  }

  // The wait counts unscaled time because the world runs at kSlowScale: 30 game seconds at 0.03
  // would last 1000 real ones.
  time_ = 0;
  while (!InSwing() && time_ <= kSwingWait) {
    co_await eng::NextFrame{};
    time_ += eng::Time::unscaledDeltaTime(world());
  }
  CloseSwingTutorial();
  SetExpectedScale(1);

  timer_ = 0;
  bool letGoEarly = false;
  for (;;) {
    timer_ += eng::Time::unscaledDeltaTime(world());
    if (!swingHeld()) {
      letGoEarly = true;
      break;
    }
    co_await eng::NextFrame{};
    // The limit is tested after the frame's wait and before the button is read again, so letting
    // go during that last frame still counts as a full hold.
    if (timer_ >= kHoldLesson) break;
  }

  if (letGoEarly) {
    // No release lesson: its hint goes unseen, so it cannot turn up later.
    Remove(releaseTutorial);
    co_await eng::Seconds{kMissionsDelay};
  } else {
    // The button can be held with no swing going on, for example after the first wait ran out.
    // Then no hint is shown and the loop below ends at once, but the input is still released and
    // the hint removed.
    if (InSwing()) ShowReleaseTutorial();
    SetExpectedScale(kSlowScale);
    time_ = 0;
    while (InSwing() && time_ <= kReleaseWait) {
      co_await eng::NextFrame{};
      time_ += eng::Time::unscaledDeltaTime(world());
    }
    if (InputManager* input = InputManager::instance(world())) input->SwingReleased();
    // Normal speed has to be asked for before the delay, which counts game time: 2 seconds at 0.03
    // would last over a minute.
    SetExpectedScale(1);
    CloseReleaseTutorial();
    co_await eng::Seconds{kMissionsDelay};
  }

  // Cleared only after the delay, so ShowSwingTutorial is refused until the missions are about to
  // start.
  running_ = false;
  SceneReferences* refs = SceneReferences::instance(world());
  if (IMissionSchedule* missions = refs ? refs->missionManager.Get() : nullptr) {
    missions->SwitchOn();
  } else {
    eng::Log::Warning("TutorialManager: the scene has no mission manager to switch on");
  }
}

}  // namespace game

SF_REGISTER(game::TutorialManager, "Game.TutorialManager", SF_BASES(eng::Component));
