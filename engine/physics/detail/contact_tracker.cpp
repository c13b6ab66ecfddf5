#include "engine/physics/detail/contact_tracker.h"

#include <algorithm>
#include <utility>

namespace eng::physics_detail {
namespace {

bool SameKey(const PairRecord& x, const PairRecord& y) {
  return x.orderA == y.orderA && x.orderB == y.orderB;
}

}  // namespace

ContactEvent ContactTracker::MakeEvent(ContactPhase phase, const PairRecord& r) {
  ContactEvent e;
  e.phase = phase;
  e.trigger = r.trigger;
  e.a = r.a;
  e.b = r.b;
  if (phase != ContactPhase::Exit) {
    e.point = r.point;
    e.normal = r.normal;
  }
  e.velocityA = r.velocityA;
  e.velocityB = r.velocityB;
  return e;
}

void ContactTracker::Add(PairRecord r) {
  if (r.orderA > r.orderB) {
    std::swap(r.orderA, r.orderB);
    std::swap(r.a, r.b);
    std::swap(r.velocityA, r.velocityB);
    r.normal = -r.normal;
  }
  r.arrival = static_cast<std::uint32_t>(current_.size());
  current_.push_back(r);
}

void ContactTracker::SortCurrent() {
  std::sort(current_.begin(), current_.end(), [](const PairRecord& x, const PairRecord& y) {
    if (!SameKey(x, y)) return KeyLess(x, y);
    return x.arrival < y.arrival;
  });
  current_.erase(std::unique(current_.begin(), current_.end(), SameKey), current_.end());
}

void ContactTracker::TradePlaces() {
  std::swap(merged_, previous_);
  // The buffers trade places every step: give the one that fills next the room the last one
  // grew, so a step with as many pairs as ever does not grow it again.
  if (merged_.capacity() < previous_.capacity()) merged_.reserve(previous_.capacity());
}

void ContactTracker::Forget(std::uint64_t order, std::vector<ContactEvent>& out) {
  auto keep = previous_.begin();
  for (auto it = previous_.begin(); it != previous_.end(); ++it) {
    if (it->orderA == order || it->orderB == order) {
      out.push_back(MakeEvent(ContactPhase::Exit, *it));
    } else {
      *keep++ = *it;
    }
  }
  previous_.erase(keep, previous_.end());
}

}  // namespace eng::physics_detail
