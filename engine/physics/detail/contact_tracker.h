#pragma once
// Turns each step's touching pairs into enter, stay and exit events by comparing them with the
// previous step's. Pairs are keyed by the two colliders' creation orders, so the events come out
// in the same order every run. The buffers are kept between steps: no allocation once warm.
//
// A pair whose contact cannot have changed (both sides at rest, so the physics did not look at
// it again) need not be gathered anew: EndStep keeps the previous step's record of every pair the
// caller says is settled, alongside what was added this step. A pair the caller calls silent
// stays without an event.
#include <cstdint>
#include <vector>

#include "engine/physics/physics_scene.h"

namespace eng::physics_detail {

struct PairRecord {
  std::uint64_t orderA = 0;  // orderA < orderB
  std::uint64_t orderB = 0;
  ColliderId a;
  ColliderId b;
  bool trigger = false;
  Vec3 point;
  Vec3 normal;  // from b toward a
  Vec3 velocityA;
  Vec3 velocityB;
  std::uint32_t arrival = 0;  // the first record of a pair wins
};

class ContactTracker {
 public:
  void BeginStep() { current_.clear(); }
  // Either order of the two colliders; the record is turned round to put the older first.
  void Add(PairRecord record);
  // Appends this step's events to out and makes this step's pairs the previous ones.
  void EndStep(std::vector<ContactEvent>& out) {
    const auto never = [](const PairRecord&) { return false; };
    EndStep(out, never, never);
  }
  // The same, where the previous records for which settled(record) is true are this step's too
  // (none of those pairs may have been added this step), and a pair staying for which
  // silent(record) is true has no event.
  template <class Settled, class Silent>
  void EndStep(std::vector<ContactEvent>& out, Settled&& settled, Silent&& silent) {
    SortCurrent();
    merged_.clear();
    std::size_t i = 0;
    for (const PairRecord& r : previous_) {
      if (!settled(r)) continue;
      while (i < current_.size() && KeyLess(current_[i], r)) merged_.push_back(current_[i++]);
      if (i < current_.size() && !KeyLess(r, current_[i])) continue;  // added after all: it wins
      merged_.push_back(r);
    }
    while (i < current_.size()) merged_.push_back(current_[i++]);
    Diff(out, silent);
  }
  // Drops every pair of the collider from the previous step and appends their exits to out.
  void Forget(std::uint64_t order, std::vector<ContactEvent>& out);
  std::size_t PairCount() const { return previous_.size(); }

 private:
  static bool KeyLess(const PairRecord& x, const PairRecord& y) {
    return x.orderA != y.orderA ? x.orderA < y.orderA : x.orderB < y.orderB;
  }
  void SortCurrent();
  // Events from merged_ against previous_; then merged_ becomes previous_.
  template <class Silent>
  void Diff(std::vector<ContactEvent>& out, Silent&& silent) {
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < merged_.size() || j < previous_.size()) {
      if (j == previous_.size() || (i < merged_.size() && KeyLess(merged_[i], previous_[j]))) {
        out.push_back(MakeEvent(ContactPhase::Enter, merged_[i++]));
      } else if (i == merged_.size() || KeyLess(previous_[j], merged_[i])) {
        out.push_back(MakeEvent(ContactPhase::Exit, previous_[j++]));
      } else {
        if (!silent(merged_[i])) out.push_back(MakeEvent(ContactPhase::Stay, merged_[i]));
        ++i;
        ++j;
      }
    }
    TradePlaces();
  }
  static ContactEvent MakeEvent(ContactPhase phase, const PairRecord& r);
  void TradePlaces();

  std::vector<PairRecord> current_;  // added this step
  std::vector<PairRecord> merged_;   // this step's pairs: current_ and the settled ones
  std::vector<PairRecord> previous_;
};

}  // namespace eng::physics_detail
