#pragma once
// The package's persistent runner: a component on an object of its own ("QuarloGo", kept across
// scene loads) through which code that is not a component can run a callback after a delay in
// game time, start a timed routine, or hand a callback from any thread to the main thread.
//
// The main-thread queue is drained each frame: actions are taken off one at a time under the
// lock and run with the lock released, until the queue is empty, so a worker that queues while
// an action runs never waits on it and an action may wait on such a worker. Actions queued during
// the drain, from any thread, run in the same drain.
#include <deque>
#include <functional>
#include <mutex>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"

namespace quarlo {

class QuarloGo final : public eng::Component {
  SF_TYPE(QuarloGo)

  // The world's runner; made (and kept across scene loads) when there is none.
  static QuarloGo& Instance(eng::World& world);

  // Starts routine on the world's runner.
  static eng::RoutineHandle SStartCoroutine(eng::World& world, eng::Routine routine);

  // Runs action once after delay seconds of game time (it waits while the time scale is 0). An
  // empty action runs nothing.
  void InvokeDelay(std::function<void()> action, float delay);

  // Safe from any thread. An empty action is not queued.
  void InvokeOnMainThread(std::function<void()> action);

  void Awake() override;
  void Update() override;

 private:
  eng::Routine InvokeCoroutine(std::function<void()> action, float delay);
  bool TakeNext(std::function<void()>& action);

  std::deque<std::function<void()>> mainThreadActions_;
  std::mutex queueLock_;
};

}  // namespace quarlo
