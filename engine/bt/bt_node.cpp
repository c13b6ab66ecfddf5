/*
 * Advances a built tree by one tick from the root down. Leaves turn a task's state into a Status,
 * and composites pick which child to tick and remember a running one in current_. That index is
 * what Interrupt and Pause follow down to the running task, so it must be back at -1 once a node
 * ends. Children that end at once can be followed by their siblings within the same tick.
 */
#include "engine/bt/bt_node.h"

#include <utility>

#include "engine/math/random.h"

namespace eng::bt {
namespace {

Status FromBool(bool success) { return success ? Status::Success : Status::Failure; }

}  // namespace

// --- leaves ---

Status ActionNode::Tick() {
  // A task whose agent is gone fails rather than touch it.
  if (!task_->agentComponent()) {
    Interrupt();
    return Status::Failure;
  }
  // A task that ended since the last tick is neither Idle nor Running, so it is not begun again
  // here; its result is handed over below.
  if (task_->state() == ActionTask::State::Idle) {
    task_->Begin();
  } else if (task_->state() == ActionTask::State::Running) {
    task_->Tick();
  }
  // Ended now, or earlier from a callback.
  if (task_->state() == ActionTask::State::Ended) {
    running_ = false;
    return FromBool(task_->TakeResult());
  }
  running_ = true;
  return Status::Running;
}

void ActionNode::Interrupt() {
  task_->Interrupt();
  running_ = false;
}

void ActionNode::Pause() { task_->Pause(); }

bool ConditionNode::Check() { return task_->agentComponent() && task_->Check(); }

Status ConditionNode::Tick() { return FromBool(Check()); }

// --- composites ---

void Composite::Interrupt() {
  if (current_ >= 0) children[current_]->Interrupt();
  // With no current child, the next tick enters from the start, or draws anew in the random
  // selectors.
  current_ = -1;
  running_ = false;
}

void Composite::Pause() {
  if (current_ >= 0) children[current_]->Pause();
}

Status Sequence::Tick() {
  if (current_ < 0) current_ = 0;
  const int n = static_cast<int>(children.size());
  while (current_ < n) {
    const Status s = children[current_]->Tick();
    if (s == Status::Running) {
      running_ = true;
      return s;
    }
    if (s == Status::Failure) break;
    ++current_;
  }
  const Status result = current_ >= n ? Status::Success : Status::Failure;
  current_ = -1;
  running_ = false;
  return result;
}

bool PrioritySelector::GuardHolds(int child) {
  const auto& guard = guards[child];
  return !guard || guard->Check();
}

Status PrioritySelector::Tick() {
  int first = 0;
  int checked = -1;  // a child whose guard already held this tick
  if (current_ >= 0) {
    // Only guarded children can take over; an unguarded one above was passed over at entry and
    // waits for the next. With child 2 running, guard 0 false and guard 1 true, child 2 is
    // interrupted and the search goes on from child 1. Should child 1 fail at once, child 2 may
    // start afresh in this same tick.
    for (int i = 0; i < current_; ++i) {
      if (guards[i] && guards[i]->Check()) {
        children[current_]->Interrupt();
        current_ = -1;
        return TryFrom(i, i);
      }
    }
    // Without recheck the child is ticked on even when its guard no longer holds.
    if (recheck[current_] && !GuardHolds(current_)) {
      children[current_]->Interrupt();
      first = current_ + 1;
    } else {
      const Status s = children[current_]->Tick();
      if (s == Status::Running) return s;
      // A failed child hands over to the siblings below it in this tick; those above are not tried
      // again.
      first = current_ + 1;
      if (s == Status::Success) {
        current_ = -1;
        running_ = false;
        return s;
      }
    }
    current_ = -1;
  }
  return TryFrom(first, checked);
}

Status PrioritySelector::TryFrom(int first, int checked) {
  const int n = static_cast<int>(children.size());
  for (int i = first; i < n; ++i) {
    // Skips the second check of a guard that already held this tick.
    if (i != checked && !GuardHolds(i)) continue;
    const Status s = children[i]->Tick();
    if (s == Status::Running) {
      current_ = i;
      running_ = true;
      return s;
    }
    if (s == Status::Success) {
      running_ = false;
      return s;
    }
  }
  running_ = false;
  return Status::Failure;
}

Status RandomSelector::Tick() {
  const int n = static_cast<int>(children.size());
  if (current_ < 0) {
    order_.resize(n);
    for (int i = 0; i < n; ++i) order_[i] = i;
    // Shuffles from the end, swapping each slot with one at or below it. The order then stays
    // fixed while a child runs, so later ticks resume at position_.
    for (int i = n - 1; i > 0; --i) std::swap(order_[i], order_[rng->Range(0, i + 1)]);
    position_ = 0;
  }
  while (position_ < n) {
    current_ = order_[position_];
    const Status s = children[current_]->Tick();
    if (s == Status::Running) {
      running_ = true;
      return s;
    }
    if (s == Status::Success) {
      current_ = -1;
      running_ = false;
      return s;
    }
    ++position_;
  }
  current_ = -1;
  running_ = false;
  return Status::Failure;
}

Status WeightedSelector::Tick() {
  if (current_ < 0) {
    float total = 0;
    for (float w : weights) total += w;
    float draw = rng->Range(0.0f, total);
    // The last child is the fallback should rounding leave the draw above every weight.
    current_ = static_cast<int>(children.size()) - 1;
    for (int i = 0; i < static_cast<int>(weights.size()); ++i) {
      // Weights 1 and 3 with a draw of 2.5: child 0 is passed, 1.5 remains, and child 1 is taken.
      // The test for a positive weight keeps a draw of 0 from picking a child of weight 0.
      if (weights[i] > 0 && draw <= weights[i]) {
        current_ = i;
        break;
      }
      draw -= weights[i];
    }
  }
  const Status s = children[current_]->Tick();
  running_ = s == Status::Running;
  if (!running_) current_ = -1;
  return s;
}

Status Inverter::Tick() {
  current_ = 0;
  const Status s = children[0]->Tick();
  running_ = s == Status::Running;
  if (!running_) current_ = -1;
  if (s == Status::Running) return s;
  return s == Status::Success ? Status::Failure : Status::Success;
}

Status Repeat::Tick() {
  if (!running_) done_ = 0;
  current_ = 0;
  const Status s = children[0]->Tick();
  // Success and failure of the child count alike. With times 3, the first two ends return Running
  // and the third makes done_ 3 and succeeds.
  if (s != Status::Running && (times <= 0 || ++done_ < times)) {
    // Not again in this tick: an instant child would spin here for ever.
    running_ = true;
    return Status::Running;
  }
  running_ = s == Status::Running;
  if (!running_) current_ = -1;
  return running_ ? s : Status::Success;
}

}  // namespace eng::bt
