#include "engine/core/routine_scheduler.h"

#include <string>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/frame_clock.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"

namespace eng {
namespace {
constexpr std::uint32_t kNone = detail::kNoEntry;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
  for (Task& t : tasks_) {
    if (t.generation != 0 && t.root) t.root.destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  Routine::Handle root = routine.Release();
  if (!root) return {};
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(tasks_.size());
    tasks_.emplace_back();
    ReserveForTasks();
  }
  if (++nextGeneration_ == 0) ++nextGeneration_;
  Task& t = tasks_[index];
  t = Task{};
  t.root = root;
  t.leaf = root;
  t.owner = &owner;
  t.generation = nextGeneration_;
  t.prevOfOwner = kNone;
  t.nextOfOwner = owner.firstRoutine_;
  if (owner.firstRoutine_ != kNone) tasks_[owner.firstRoutine_].prevOfOwner = index;
  owner.firstRoutine_ = index;
  ++liveTasks_;

  root.promise().scheduler = this;
  root.promise().task = index;
  const RoutineHandle handle{index, t.generation};
  Resume(index);  // runs up to its first wait
  return handle;
}

void RoutineScheduler::Stop(Component& owner, RoutineHandle handle) {
  Task* t = Lookup({handle.index, handle.generation});
  if (t && t->owner == &owner) RequestStop(handle.index);
}

void RoutineScheduler::StopAll(Component& owner) {
  while (owner.firstRoutine_ != kNone) RequestStop(owner.firstRoutine_);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  if (handle.index >= tasks_.size()) return false;
  const Task& t = tasks_[handle.index];
  return t.generation == handle.generation && t.generation != 0 && !t.stopRequested && !t.failed;
}

void RoutineScheduler::ResumeFixedStep() { Walk(fixedStepWaits_, false); }
void RoutineScheduler::ResumeFrame() { Walk(frameWaits_, true); }
void RoutineScheduler::ResumeEndOfFrame() { Walk(endOfFrameWaits_, false); }

void RoutineScheduler::Suspend(Routine::Handle leaf, const Routine::Wait& wait) {
  Task& t = tasks_[leaf.promise().task];
  t.leaf = leaf;
  if (t.stopRequested || t.failed) return;  // destroyed once it has returned to us
  t.wait = wait;
  t.waitFrame = clock_.frameCount();
  const TaskRef ref{leaf.promise().task, t.generation};
  switch (wait.kind) {
    case WaitKind::EndOfFrame:
      endOfFrameWaits_.push_back(ref);
      return;
    case WaitKind::NextFixedStep:
      fixedStepWaits_.push_back(ref);
      return;
    case WaitKind::Seconds:
      t.wakeAt = FrameClock::DueTime(clock_.time(), wait.seconds);
      break;
    case WaitKind::RealSeconds:
      t.wakeAt = FrameClock::DueTime(clock_.realtimeSinceStartup(), wait.seconds);
      break;
    default:
      break;
  }
  frameWaits_.push_back(ref);
}

void RoutineScheduler::SetLeaf(std::uint32_t task, Routine::Handle leaf) {
  tasks_[task].leaf = leaf;
}

void RoutineScheduler::Fail(std::uint32_t task, std::string_view what) {
  Task& t = tasks_[task];
  t.failed = true;
  std::string where = "a routine";
  if (t.owner) {
    where =
        "a routine of " + TypeName(typeid(*t.owner)) + " on '" + t.owner->gameObject().name() + "'";
  }
  Log::Error(where + " stopped on an exception: " + std::string(what));
}

bool RoutineScheduler::Halted(std::uint32_t task) const {
  const Task& t = tasks_[task];
  return t.stopRequested || t.failed;
}

RoutineScheduler::Task* RoutineScheduler::Lookup(TaskRef ref) {
  if (ref.index >= tasks_.size()) return nullptr;
  Task& t = tasks_[ref.index];
  return t.generation == ref.generation && t.generation != 0 ? &t : nullptr;
}

void RoutineScheduler::Resume(std::uint32_t index) {
  tasks_[index].running = true;
  tasks_[index].wait = {};
  const Routine::Handle leaf = tasks_[index].leaf;
  leaf.resume();
  // The routine may have started others meanwhile: tasks_ may have moved.
  Task& t = tasks_[index];
  t.running = false;
  if (t.root.done() || t.stopRequested || t.failed) Finish(index);
}

void RoutineScheduler::Finish(std::uint32_t index) {
  Unlink(index);
  const Routine::Handle root = tasks_[index].root;
  tasks_[index] = Task{};
  free_.push_back(index);
  --liveTasks_;
  root.destroy();  // last: destructors of the routine's locals may call back into us
}

void RoutineScheduler::RequestStop(std::uint32_t index) {
  Task& t = tasks_[index];
  if (t.running) {
    t.stopRequested = true;
    Unlink(index);  // the owner may be gone before the frame returns to us
  } else {
    Finish(index);
  }
}

void RoutineScheduler::Unlink(std::uint32_t index) {
  Task& t = tasks_[index];
  if (!t.owner) return;
  if (t.prevOfOwner != kNone) {
    tasks_[t.prevOfOwner].nextOfOwner = t.nextOfOwner;
  } else {
    t.owner->firstRoutine_ = t.nextOfOwner;
  }
  if (t.nextOfOwner != kNone) tasks_[t.nextOfOwner].prevOfOwner = t.prevOfOwner;
  t.owner = nullptr;
  t.prevOfOwner = t.nextOfOwner = kNone;
}

bool RoutineScheduler::Due(const Task& t) const {
  switch (t.wait.kind) {
    case WaitKind::Seconds:
      return clock_.time() >= t.wakeAt;
    case WaitKind::RealSeconds:
      return clock_.realtimeSinceStartup() >= t.wakeAt;
    case WaitKind::Until:
      return (*t.wait.predicate)();
    case WaitKind::While:
      return !(*t.wait.predicate)();
    default:
      return true;
  }
}

// Grown with the table of tasks, when a routine starts, so that the frames after never do: a
// task sits in one wait list at a time and in the free list only once.
void RoutineScheduler::ReserveForTasks() {
  const std::size_t room = tasks_.capacity();
  free_.reserve(room);
  walking_.reserve(room);
  frameWaits_.reserve(room);
  endOfFrameWaits_.reserve(room);
  fixedStepWaits_.reserve(room);
}

void RoutineScheduler::Walk(std::vector<TaskRef>& list, bool frameWaits) {
  // Copied, not swapped: a swap would pass the buffers round the three lists and hand a long list
  // a short buffer that then grows in the middle of a quiet frame.
  walking_.assign(list.begin(), list.end());
  list.clear();
  // By index: a routine resumed here may start another, and a table that grows reserves more
  // room in walking_ too, which moves it.
  for (std::size_t i = 0; i < walking_.size(); ++i) {
    const TaskRef ref = walking_[i];
    Task* t = Lookup(ref);
    if (!t) continue;  // stopped while waiting
    if (frameWaits) {
      // Frame waits never resume in the frame they began; a predicate may stop the task.
      const bool due = t->waitFrame != clock_.frameCount() && Due(*t);
      if (!Lookup(ref)) continue;
      if (!due) {
        list.push_back(ref);
        continue;
      }
    }
    Resume(ref.index);
  }
  walking_.clear();
}

}  // namespace eng
