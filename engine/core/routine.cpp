#include "engine/core/routine.h"

#include <exception>
#include <string>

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
