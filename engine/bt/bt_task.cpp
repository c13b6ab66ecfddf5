/*
 * Moves an action task through Idle, Running and Ended. Begin and Tick call the hooks, EndAction
 * and Interrupt both finish a running task through Stop, and TakeResult makes it Idle again.
 */
#include "engine/bt/bt_task.h"

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/world.h"

namespace eng::bt {

Random& Task::random() const { return owner_->world().random(); }
double Task::clock() const { return owner_->clock(); }

float ActionTask::elapsedTime() const {
  return running() ? static_cast<float>(clock() - startClock_) : 0.0f;
}

void ActionTask::EndAction(bool success) {
  if (state_ != State::Running) return;
  success_ = success;
  Stop(false);
}

RoutineHandle ActionTask::StartRoutine(Routine routine) {
  RoutineHandle handle = owner().StartRoutine(std::move(routine));
  if (handle) routines_.push_back(handle);
  return handle;
}

void ActionTask::Begin() {
  state_ = State::Running;
  success_ = false;
  startClock_ = clock();
  OnExecute();
  // OnExecute may already have ended the task; otherwise its first update comes in the same tick.
  if (state_ == State::Running) OnUpdate();
}

void ActionTask::Tick() {
  if (state_ == State::Running) OnUpdate();
}

void ActionTask::Interrupt() {
  if (state_ == State::Running) {
    Stop(true);
  }
  // Also drops the result of a task that ended but was not yet collected.
  state_ = State::Idle;
}

void ActionTask::Pause() {
  if (state_ == State::Running) OnPause();
}

bool ActionTask::TakeResult() {
  state_ = State::Idle;
  return success_;
}

void ActionTask::Stop(bool interrupted) {
  // The state changes before OnStop, so an EndAction called from that hook does nothing and
  // elapsedTime reads 0 there.
  state_ = State::Ended;
  for (const RoutineHandle& h : routines_) owner().StopRoutine(h);
  routines_.clear();
  OnStop(interrupted);
}

}  // namespace eng::bt
