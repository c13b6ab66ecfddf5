/*
 * Provides one runner component per world, created on demand, that starts routines, delays calls
 * and carries work over to the main thread. Callers put actions in a locked queue through
 * InvokeOnMainThread, and Update empties it in order of arrival. The instance slot records the
 * current runner, and Awake updates it as well.
 */
#include "sdk/core/runner/quarlo_go.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/instance_slot.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"

SF_REGISTER(quarlo::QuarloGo, "Quarlo.QuarloGo", SF_BASES(eng::Component));

namespace quarlo {

QuarloGo& QuarloGo::Instance(eng::World& world) {
  eng::InstanceSlot<QuarloGo>& slot = eng::InstanceSlotOf<QuarloGo>(world);
  if (QuarloGo* live = slot.Get()) return *live;
  eng::GameObject& object = world.CreateGameObject("QuarloGo", world.activeScene());
  QuarloGo& runner = object.AddComponent<QuarloGo>();
  slot.Set(&runner);
  // Keeps the runner, with its queue and routines, across scene loads.
  world.DontDestroyOnLoad(object);
  return runner;
}

eng::RoutineHandle QuarloGo::SStartCoroutine(eng::World& world, eng::Routine routine) {
  return Instance(world).StartRoutine(std::move(routine));
}

void QuarloGo::InvokeDelay(std::function<void()> action, float delay) {
  StartRoutine(InvokeCoroutine(std::move(action), delay));
}

// The action is taken by value, so it lives in the coroutine's frame until the delay ends.
eng::Routine QuarloGo::InvokeCoroutine(std::function<void()> action, float delay) {
  co_await eng::Seconds{delay};
  if (action) action();
}

void QuarloGo::InvokeOnMainThread(std::function<void()> action) {
  // Empty actions are dropped here, because calling one in Update would throw.
  if (!action) return;
  std::lock_guard lock(queueLock_);
  mainThreadActions_.push_back(std::move(action));
}

void QuarloGo::Awake() {
  eng::InstanceSlotOf<QuarloGo>(world()).TakeLatest(*this);  // the latest that wakes wins
}

void QuarloGo::Update() {
  std::function<void()> action;
  // Each action runs with the lock released, so it may itself call InvokeOnMainThread; what it
  // adds runs in this same Update.
  while (TakeNext(action)) {
    // A throwing action is logged and the ones behind it still run.
    try {
      action();
    } catch (const std::exception& e) {
      eng::Log::Error(std::string("QuarloGo: main-thread action failed: ") + e.what());
    } catch (...) {
      eng::Log::Error("QuarloGo: main-thread action failed: unknown error");
    }
  }
}

// Moves the oldest action out under the lock; on an empty queue it returns false and leaves the
// argument untouched.
bool QuarloGo::TakeNext(std::function<void()>& action) {
  std::lock_guard lock(queueLock_);
  if (mainThreadActions_.empty()) return false;
  action = std::move(mainThreadActions_.front());
  mainThreadActions_.pop_front();
  return true;
}

}  // namespace quarlo
