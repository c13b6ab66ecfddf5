// The "nothing once warm" tests across the engine are only as good as the counter they read.
#include "tests/support/alloc_counter.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng::test {
namespace {

TEST(AllocCounter, CountsHeapAllocationsBetweenStartAndStop) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  StartCountingAllocations();
  auto boxed = std::make_unique<int>(7);
  std::vector<int> grown(64);
  EXPECT_GE(StopCountingAllocations(), 2);
  StartCountingAllocations();
  EXPECT_EQ(StopCountingAllocations(), 0);
}

}  // namespace
}  // namespace eng::test
