// The log's routes: captures take lines from the newest down, tallies count what their owner's
// run wrote.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace eng {
namespace {

TEST(LogTallyTest, CountsWarningsAndErrorsWrittenWhileItLivesCapturedOrNot) {
  LogCapture quiet;
  Log::Error("before the tally");
  LogTally tally;
  Log::Info("plain");
  Log::Warning("w1");
  Log::Error("e1");
  {
    LogCapture inner(/*echo=*/false);
    Log::Warning("w2 captured");
  }
  Log::Write(LogLevel::Error, "e2");
  EXPECT_EQ(tally.warnings(), 2u);
  EXPECT_EQ(tally.errors(), 2u);
}

TEST(LogTallyTest, NestedTalliesEachCountTheirOwnSpan) {
  LogCapture quiet;
  LogTally run;
  Log::Error("one");
  {
    LogTally lint;
    Log::Error("two");
    Log::Warning("three");
    EXPECT_EQ(lint.errors(), 1u);
    EXPECT_EQ(lint.warnings(), 1u);
  }
  Log::Error("four");
  EXPECT_EQ(run.errors(), 3u);
  EXPECT_EQ(run.warnings(), 1u);
}

// Captures and tallies that end out of the order they began in take only themselves off the
// route: later lines reach the ones still alive and never a dead one.
TEST(LogRouteTest, AnObjectEndingOutOfOrderLeavesTheOthersOnTheRoute) {
  LogCapture base;
  auto outer = std::make_unique<LogCapture>();
  auto inner = std::make_unique<LogCapture>();
  std::optional<LogTally> first;
  first.emplace();
  LogTally second;

  outer.reset();  // the older capture ends first
  first.reset();  // and so does the older tally
  Log::Error("to inner");
  EXPECT_TRUE(inner->Contains("to inner"));
  EXPECT_EQ(second.errors(), 1u);

  inner.reset();
  Log::Error("to base");
  EXPECT_TRUE(base.Contains("to base"));
  EXPECT_FALSE(base.Contains("to inner"));
  EXPECT_EQ(second.errors(), 2u);
}

}  // namespace
}  // namespace eng
