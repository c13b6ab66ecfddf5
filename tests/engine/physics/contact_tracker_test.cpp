#include "engine/physics/detail/contact_tracker.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/alloc_counter.h"

namespace eng::physics_detail {
namespace {

PairRecord Pair(std::uint64_t a, std::uint64_t b) {
  PairRecord r;
  r.orderA = a;
  r.orderB = b;
  return r;
}

void TouchStep(ContactTracker& tracker, int pairs, std::vector<ContactEvent>& out) {
  out.clear();
  tracker.BeginStep();
  for (int i = 0; i < pairs; ++i) tracker.Add(Pair(1, 2 + static_cast<std::uint64_t>(i)));
  tracker.EndStep(out);
}

// The step after the most pairs ever touched reuses what that step grew: the two pair buffers
// trade places every step, so both must have the room.
TEST(ContactTrackerTest, TheStepAfterAGrowthAllocatesNothing) {
  if (!test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  ContactTracker tracker;
  std::vector<ContactEvent> out;
  out.reserve(64);
  TouchStep(tracker, 2, out);
  TouchStep(tracker, 2, out);
  TouchStep(tracker, 20, out);  // more than ever before: grows
  test::StartCountingAllocations();
  TouchStep(tracker, 20, out);
  TouchStep(tracker, 20, out);
  EXPECT_EQ(test::StopCountingAllocations(), 0);
  EXPECT_EQ(tracker.PairCount(), 20u);
  EXPECT_EQ(out.size(), 20u);
  EXPECT_EQ(out.front().phase, ContactPhase::Stay);
}

}  // namespace
}  // namespace eng::physics_detail
