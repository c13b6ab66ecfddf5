#pragma once
// Turns each step's touching pairs into enter, stay and exit events by comparing them with the
// previous step's. Pairs are keyed by the two colliders' creation orders, so the events come out
// in the same order every run. The buffers are kept between steps: no allocation once warm.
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
  void EndStep(std::vector<ContactEvent>& out);
  // Drops every pair of the collider from the previous step and appends their exits to out.
  void Forget(std::uint64_t order, std::vector<ContactEvent>& out);
  std::size_t PairCount() const { return previous_.size(); }

 private:
  std::vector<PairRecord> current_;
  std::vector<PairRecord> previous_;
};

}  // namespace eng::physics_detail
