#pragma once
// Tasks: the leaves of a behaviour graph that the game writes. An action task starts when the
// graph enters it, gets a call each tick while it runs, and ends with success or failure, from a
// hook or later from a callback; it is told when it stops, and whether it was interrupted, and
// when its owner pauses. A condition task answers a check. Each task is typed by the component
// of the owner's object it works on (its agent); "any" tasks work on the owner itself.
#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace eng {
class Random;
}

namespace eng::bt {

class BehaviourTreeOwner;

class Task {
 public:
  virtual ~Task() = default;

  Component* agentComponent() const { return agent_.Get(); }
  BehaviourTreeOwner& owner() const { return *owner_; }
  Random& random() const;
  // The graph's clock: game time the owner has ticked, paused time left out.
  double clock() const;

  // Used by the graph builder.
  void Attach(BehaviourTreeOwner& owner, Component* agent) {
    owner_ = &owner;
    agent_ = agent;
  }

 private:
  BehaviourTreeOwner* owner_ = nullptr;  // the owner holds its tasks: it outlives them
  Ref<Component> agent_;
};

class ActionTask : public Task {
 public:
  enum class State : std::uint8_t { Idle, Running, Ended };

  bool running() const { return state_ == State::Running; }
  State state() const { return state_; }
  // Seconds on the graph's clock since the task started (while running).
  float elapsedTime() const;

  // Ends the running task; the graph sees the result at once from inside a hook, or at its next
  // tick from a callback. Does nothing when the task is not running.
  void EndAction(bool success);

  // A timed routine of the task's own, run by the owner and stopped when the task stops.
  RoutineHandle StartRoutine(Routine routine);

  // --- driven by the graph ---
  void Begin();
  void Tick();
  void Interrupt();
  void Pause();
  // Takes the result of an ended task, leaving it idle; true for success.
  bool TakeResult();

 protected:
  virtual void OnExecute() {}
  virtual void OnUpdate() {}
  virtual void OnStop(bool interrupted) { (void)interrupted; }
  virtual void OnPause() {}

 private:
  void Stop(bool interrupted);

  State state_ = State::Idle;
  bool success_ = false;
  double startClock_ = 0;
  std::vector<RoutineHandle> routines_;
};

class ConditionTask : public Task {
 public:
  bool Check() { return OnCheck(); }

 protected:
  virtual bool OnCheck() = 0;
};

// The typed agent: the graph builder guarantees the owner's object carries an A.
template <class A, class Base>
class Typed : public Base {
 public:
  using Agent = A;
  A& agent() const { return *static_cast<A*>(this->agentComponent()); }
};

template <class A>
using ActionOn = Typed<A, ActionTask>;
template <class A>
using ConditionOn = Typed<A, ConditionTask>;

}  // namespace eng::bt
