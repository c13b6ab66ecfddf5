#include "engine/core/routine.h"

#include <cstddef>
#include <exception>
#include <new>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/routine_scheduler.h"

namespace eng {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

namespace {

// Frames up to kLargestPooled bytes, in classes of kFrameGrain; bigger ones go to the heap.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kLargestPooled = 4096;
constexpr std::size_t kFrameClasses = kLargestPooled / kFrameGrain;

struct FreeFrame {
  FreeFrame* next;
};

// The free frames of one thread; they go back to the heap when the thread ends. Like the heap's
// own caches they hold memory only, never game state, and a frame is allocated before its
// routine knows its world, so the pool belongs to the thread rather than to a world.
struct FramePool {
  FreeFrame* heads[kFrameClasses] = {};
  ~FramePool() {
    for (FreeFrame*& head : heads) {
      while (head) ::operator delete(std::exchange(head, head->next));
    }
  }
};

thread_local FramePool t_frames;

std::size_t FrameClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain - 1; }

// The address sanitizer must see every frame come and go to catch a use after its end.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kPoolFrames = false;
#else
constexpr bool kPoolFrames = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  if (!kPoolFrames || size == 0 || size > kLargestPooled) return ::operator new(size);
  const std::size_t c = FrameClass(size);
  if (FreeFrame* frame = t_frames.heads[c]) {
    t_frames.heads[c] = frame->next;
    return frame;
  }
  return ::operator new((c + 1) * kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (!frame) return;
  if (!kPoolFrames || size == 0 || size > kLargestPooled) {
    ::operator delete(frame);
    return;
  }
  const std::size_t c = FrameClass(size);
  t_frames.heads[c] = new (frame) FreeFrame{t_frames.heads[c]};
}

Routine::promise_type::~promise_type() {
  if (child) child.destroy();
}

void Routine::promise_type::unhandled_exception() {
  std::string what = "unknown exception";
  try {
    throw;
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  if (scheduler) {
    scheduler->Fail(task, what);
  } else {
    Log::Error("a routine stopped on an exception: " + what);
  }
}

Routine::WaitAwaiter Routine::promise_type::Conditional(WaitKind kind,
                                                        std::function<bool()>& predicate) {
  if (scheduler && scheduler->Halted(task)) return {{WaitKind::NextFrame}, {}};
  return {{kind}, std::move(predicate)};
}

bool Routine::WaitAwaiter::await_ready() const {
  switch (wait.kind) {
    case WaitKind::Until:
      return !predicate || predicate();
    case WaitKind::While:
      return !predicate || !predicate();
    default:
      return false;
  }
}

void Routine::WaitAwaiter::await_suspend(Handle self) {
  Wait w = wait;
  w.predicate = &predicate;
  self.promise().scheduler->Suspend(self, w);
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parentHandle) noexcept {
  promise_type& p = parentHandle.promise();
  promise_type& c = child.promise();
  c.scheduler = p.scheduler;
  c.task = p.task;
  c.parent = parentHandle;
  p.child = child;  // the parent's frame owns the nested one from here on
  parent = parentHandle;
  if (p.scheduler->Halted(p.task)) return std::noop_coroutine();
  p.scheduler->SetLeaf(p.task, child);
  return child;
}

void Routine::ChildAwaiter::await_resume() noexcept {
  if (!parent) return;
  promise_type& p = parent.promise();
  if (p.child) {
    p.child.destroy();
    p.child = {};
  }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle self) noexcept {
  promise_type& p = self.promise();
  if (!p.parent || !p.scheduler || p.scheduler->Halted(p.task)) return std::noop_coroutine();
  p.scheduler->SetLeaf(p.task, p.parent);
  return p.parent;
}

}  // namespace eng
