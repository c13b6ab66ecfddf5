/*
 * Checks the frame limiter and the frame rate counter on made-up time points, so the results do
 * not depend on the machine's speed. WaitAfter takes a frame's start, the time its work ended and
 * the target rate, and returns the wait, which the tests add to their own time. The limiter
 * carries its schedule from call to call, so calls must follow frame order.
 */
#include <gtest/gtest.h>

#include "app/fps_counter.h"
#include "app/frame_limiter.h"

namespace app {
namespace {

using Clock = FrameLimiter::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Keeps fractions of a millisecond, which the tolerances below rely on.
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(FrameLimiter, SleepsOutWhatIsLeftOfTheFrame) {
  struct Case {
    const char* what;
    int fps;
    double workMs;
    double waitMs;
  };
  // At 60 a slot is 16.667 ms, so 5 ms of work leaves 11.667. Overrun gives zero, not a negative
  // wait, and a rate of zero or below means no limit.
  const Case cases[] = {
      {"quick frame at 60", 60, 5, 1000.0 / 60 - 5},
      {"quick frame at 30", 30, 10, 1000.0 / 30 - 10},
      {"frame that used it all", 60, 1000.0 / 60, 0},
      {"slow frame", 60, 25, 0},
      {"no limit", 0, 1, 0},
      {"no limit, negative", -1, 1, 0},
  };
  for (const Case& c : cases) {
    // A new limiter for each case, or the schedule of the one before would shift the result.
    FrameLimiter limiter;
    const Clock::time_point start{};
    const auto now = start + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double, std::milli>(c.workMs));
    EXPECT_NEAR(Ms(limiter.WaitAfter(start, now, c.fps)), c.waitMs, 1e-3) << c.what;
  }
}

TEST(FrameLimiter, KeepsTheRateOnAverageWhenSleepOvershoots) {
  FrameLimiter limiter;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 50));
  Clock::time_point t{};
  // Every frame works 4 ms and every sleep overshoots by 1 ms: the next wait is that much shorter,
  // so frame n still begins n periods after the first.
  for (int frame = 0; frame < 20; ++frame) {
    const Clock::time_point start = t;
    const Clock::duration wait = limiter.WaitAfter(start, start + milliseconds(4), 50);
    // Frame 0 works until 4, waits 16 and wakes at 21 instead of 20. Frame 1 works until 25 and
    // waits 15 to reach 40.
    t = start + milliseconds(4) + wait + milliseconds(1);
    // The first frame has no earlier overshoot to make up for, so its wait is the full 16 ms.
    if (frame > 0) {
      EXPECT_NEAR(Ms(wait), 20.0 - 4 - 1, 1e-3) << frame;
    }
  }
}

TEST(FrameLimiter, AFrameLateByMoreThanASlotStartsAFreshGrid) {
  FrameLimiter limiter;
  Clock::time_point t{};
  EXPECT_NEAR(Ms(limiter.WaitAfter(t, t + milliseconds(5), 50)), 15, 1e-3);
  t += milliseconds(20);
  // A hitch of 100 ms: no burst of zero waits to catch up afterwards.
  EXPECT_EQ(limiter.WaitAfter(t, t + milliseconds(100), 50), Clock::duration::zero());
  t += milliseconds(100);
  // The grid now starts at 120 ms, so the wait runs to 140. On the old grid the next slot would
  // end at 60, long past, and the wait would be zero.
  EXPECT_NEAR(Ms(limiter.WaitAfter(t, t + milliseconds(5), 50)), 15, 1e-3);
}

TEST(FrameLimiter, ANewTargetRestartsTheSchedule) {
  FrameLimiter limiter;
  Clock::time_point t{};
  limiter.WaitAfter(t, t + milliseconds(2), 60);
  t += microseconds(16667);
  // The 30 per second slot counts from this frame's own start: 33.333 - 2 = 31.333 ms.
  EXPECT_NEAR(Ms(limiter.WaitAfter(t, t + milliseconds(2), 30)), 1000.0 / 30 - 2, 1e-3);
}

TEST(FpsCounter, ReportsOncePerSecondWithTheRateOverIt) {
  FpsCounter counter;
  Clock::time_point t{};
  double fps = 0;
  EXPECT_FALSE(counter.Frame(t, fps));  // opens the first second
  int reports = 0;
  for (int i = 1; i <= 250; ++i) {
    t += milliseconds(10);
    if (counter.Frame(t, fps)) {
      ++reports;
      EXPECT_NEAR(fps, 100, 1e-6);
    }
  }
  // 250 frames of 10 ms make 2.5 s: reports come at frames 100 and 200, and the last half second
  // stays open.
  EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace app
