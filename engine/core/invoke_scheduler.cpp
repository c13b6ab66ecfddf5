/*
 * Runs delayed calls from a pool of reusable slots. Add fills a slot, links it into a list that
 * starts at the owner's firstInvoke_, and queues a reference made of index and generation. Cancel
 * and IsPending walk the owner's list, while Run walks the queue. Freeing a slot leaves its queued
 * reference behind; Run drops it because the generations no longer match.
 */
#include "engine/core/invoke_scheduler.h"

#include "engine/core/component.h"
#include "engine/core/frame_clock.h"
#include "engine/core/named_ops.h"

namespace eng {
namespace {
constexpr std::uint32_t kNone = detail::kNoEntry;
}  // namespace

void InvokeScheduler::Add(Component& owner, const Operation& op, float delaySeconds,
                          float rateSeconds) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(calls_.size());
    calls_.emplace_back();
  }
  // Zero is skipped on wrap-around, since a blanked slot carries generation 0.
  if (++nextGeneration_ == 0) ++nextGeneration_;
  Call& c = calls_[index];
  c.owner = &owner;
  c.op = &op;
  c.due = FrameClock::DueTime(clock_.time(), delaySeconds > 0 ? delaySeconds : 0);
  c.rate = rateSeconds;
  c.generation = nextGeneration_;
  c.prevOfOwner = kNone;
  c.nextOfOwner = owner.firstInvoke_;
  if (owner.firstInvoke_ != kNone) calls_[owner.firstInvoke_].prevOfOwner = index;
  owner.firstInvoke_ = index;
  ++live_;
  pending_.push_back({index, c.generation});
}

void InvokeScheduler::Cancel(Component& owner, std::string_view name) {
  std::uint32_t i = owner.firstInvoke_;
  while (i != kNone) {
    // Read before Free, which blanks the slot and its links.
    const std::uint32_t next = calls_[i].nextOfOwner;
    if (name.empty() || calls_[i].op->name == name) Free(i);
    i = next;
  }
}

bool InvokeScheduler::IsPending(const Component& owner, std::string_view name) const {
  for (std::uint32_t i = owner.firstInvoke_; i != kNone; i = calls_[i].nextOfOwner) {
    if (name.empty() || calls_[i].op->name == name) return true;
  }
  return false;
}

void InvokeScheduler::Run() {
  // pending_ is empty after the swap and collects both the calls not yet due and those added
  // during this run.
  running_.swap(pending_);
  for (const CallRef ref : running_) {
    if (ref.index >= calls_.size() || calls_[ref.index].generation != ref.generation) continue;
    Call& c = calls_[ref.index];
    if (clock_.time() < c.due) {
      pending_.push_back(ref);
      continue;
    }
    // Taken out of the slot first: Free blanks it, and an Add made during the call may grow calls_
    // and leave c dangling.
    Component& owner = *c.owner;
    const Operation& op = *c.op;
    const bool repeating = c.rate > 0;
    if (repeating) {
      // Counted from the old due time, not from now: due 1.0 with rate 0.5, run at 1.7, becomes
      // 1.5 and fires again on the next run.
      c.due += c.rate;
    } else {
      Free(ref.index);  // before the call, which may schedule the same operation again
    }
    Operations::Call(owner, op, {});
    // The call may have cancelled itself or destroyed its owner.
    if (repeating && calls_[ref.index].generation == ref.generation) pending_.push_back(ref);
  }
  running_.clear();
}

// The slot must be in use, because a blanked one has no owner to unlink from.
void InvokeScheduler::Free(std::uint32_t index) {
  Call& c = calls_[index];
  if (c.prevOfOwner != kNone) {
    calls_[c.prevOfOwner].nextOfOwner = c.nextOfOwner;
  } else {
    c.owner->firstInvoke_ = c.nextOfOwner;
  }
  if (c.nextOfOwner != kNone) calls_[c.nextOfOwner].prevOfOwner = c.prevOfOwner;
  c = Call{};
  free_.push_back(index);
  --live_;
}

}  // namespace eng
