#pragma once
// Runs the timed routines of one world. A started routine is a task: its outermost frame, the
// innermost frame now suspended, what it waits for and its owner. Waiting tasks sit in one of three
// reused lists (frame, end of frame, fixed step); a list is swapped out before it is walked, so
// tasks that wait again during the walk go to the next walk. A task is never destroyed while its
// frame is running: a stop then takes effect when it next suspends.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/routine.h"

namespace eng {

class Component;
class FrameClock;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameClock& clock) : clock_(clock) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(Component& owner, RoutineHandle handle);
  void StopAll(Component& owner);
  bool IsRunning(RoutineHandle handle) const;
  int taskCount() const { return liveTasks_; }

  void ResumeFixedStep();  // NextFixedStep waits
  void ResumeFrame();      // NextFrame, Seconds, RealSeconds, Until, While
  void ResumeEndOfFrame();

  // Called by a routine's awaiter as it suspends.
  void Suspend(Routine::Handle leaf, const Routine::Wait& wait);
  void SetLeaf(std::uint32_t task, Routine::Handle leaf);
  void Fail(std::uint32_t task, std::string_view what);
  // Failed, or asked to stop while running: the routine must not go on.
  bool Halted(std::uint32_t task) const;

 private:
  struct Task {
    Routine::Handle root;
    Routine::Handle leaf;
    Component* owner = nullptr;
    std::uint32_t generation = 0;  // 0: free
    std::uint32_t prevOfOwner = 0;
    std::uint32_t nextOfOwner = 0;
    Routine::Wait wait;
    double wakeAt = 0;
    std::int64_t waitFrame = 0;
    bool running = false;
    bool stopRequested = false;
    bool failed = false;
  };
  struct TaskRef {
    std::uint32_t index;
    std::uint32_t generation;
  };

  Task* Lookup(TaskRef ref);
  void Resume(std::uint32_t index);
  void Finish(std::uint32_t index);
  void RequestStop(std::uint32_t index);
  void Unlink(std::uint32_t index);
  bool Due(const Task& task) const;
  void Walk(std::vector<TaskRef>& list, bool frameWaits);
  void ReserveForTasks();

  const FrameClock& clock_;
  std::vector<Task> tasks_;
  std::vector<std::uint32_t> free_;
  std::vector<TaskRef> frameWaits_;
  std::vector<TaskRef> endOfFrameWaits_;
  std::vector<TaskRef> fixedStepWaits_;
  std::vector<TaskRef> walking_;
  int liveTasks_ = 0;
  std::uint32_t nextGeneration_ = 0;
};

}  // namespace eng
