// Which events one frame of playback passes, and in which order.
#include "engine/anim/event_sweep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

// Events at 0, 0.25, 0.5 and 1 (the last two share no time, so order shows).
const std::vector<ClipEvent> kEvents = {
    {0.0f, "a", {}}, {0.25f, "b", {}}, {0.5f, "c", {}}, {1.0f, "d", {}}};

// Flattens a sweep into a string so that order can be compared in one go. The visitor gets a null
// pointer for the end callback, which becomes "|", and returning true lets the sweep go on.
std::string Sweep(const EventSweep& s) {
  std::string out;
  SweepEvents(kEvents, s, [&](const ClipEvent* e) {
    out += e ? e->name : "|";
    return true;
  });
  return out;
}

struct SweepCase {
  const char* what;
  // In order: the time before the frame, the time after it, whether the clip loops, whether the
  // starting instant counts, and whether an end callback is waiting. Times are in clip lengths, so
  // a loop may pass 1 or drop below 0.
  EventSweep sweep;
  const char* expected;  // "|" marks the end callback
};

class EventSweepTest : public ::testing::TestWithParam<SweepCase> {};

TEST_P(EventSweepTest, VisitsInPlaybackOrder) {
  EXPECT_EQ(Sweep(GetParam().sweep), GetParam().expected) << GetParam().what;
}

// To trace a wrap, take 0.4 to 1.3: c at 0.5 and d at 1 come first, then the end, then a and b of
// the next cycle at 1 and 1.25. Backwards from 0.3 to -0.6 it is b, a, the end, then d and c, with
// c met at -0.5. The exclusive start applies to the frame's first instant only, so a still fires
// after a wrap.
INSTANTIATE_TEST_SUITE_P(
    Cases, EventSweepTest,
    ::testing::Values(
        SweepCase{"small step passes nothing", {0.3f, 0.4f, false, false, true}, ""},
        SweepCase{"a jump over several fires all, in time order",
                  {0.1f, 0.9f, false, false, false},
                  "bc"},
        SweepCase{"the start of a frame is exclusive", {0.25f, 0.5f, false, false, false}, "c"},
        SweepCase{
            "a freshly set time includes its own instant", {0.0f, 0.3f, false, true, false}, "ab"},
        SweepCase{"a clip reaching its end fires the last event, then the end",
                  {0.6f, 1.0f, false, false, true},
                  "d|"},
        SweepCase{"a clip held at its end fires a late end callback only",
                  {1.0f, 1.0f, false, false, true},
                  "|"},
        SweepCase{"a loop crossing its end fires the tail, the end, then the head",
                  {0.4f, 1.3f, true, false, true},
                  "cd|ab"},
        SweepCase{"without an end callback the wrap fires events only",
                  {0.4f, 1.3f, true, false, false},
                  "cdab"},
        SweepCase{"a frame spanning two cycles fires each cycle's events",
                  {0.4f, 2.3f, true, false, false},
                  "cdabcdab"},
        SweepCase{"backwards meets events in reverse", {0.9f, 0.1f, false, false, false}, "cb"},
        SweepCase{"backwards to the start fires the first event, then the end",
                  {0.3f, 0.0f, false, false, true},
                  "ba|"},
        SweepCase{"a loop running backwards wraps from head to tail",
                  {0.3f, -0.6f, true, false, true},
                  "ba|dc"},
        SweepCase{"a backwards loop sitting on 0 does not end at once",
                  {0.0f, -0.2f, true, false, true},
                  ""}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(EventSweep, StopsWhenTheVisitorSaysSo) {
  std::string out;
  const bool finished =
      SweepEvents(kEvents, {0.0f, 1.0f, false, true, true}, [&](const ClipEvent* e) {
        out += e ? e->name : "|";
        // After "a" the length is 1 and the sweep goes on; after "ab" it is 2 and the visitor
        // returns false. Then c, d and the waiting end callback are all skipped, and the sweep
        // reports false.
        return out.size() < 2;  // the state was replaced by the second callback
      });
  EXPECT_FALSE(finished);
  EXPECT_EQ(out, "ab");
}

TEST(EventSweep, AbsurdSpeedsSweepABoundedNumberOfCycles) {
  const EventSweep s{0.0f, 1e30f, true, false, false};
  EXPECT_TRUE(SweepIsTruncated(s));
  int visits = 0;
  // The condition holds on every visit, so the visitor does not stop the sweep and only the cycle
  // limit can.
  SweepEvents(kEvents, s, [&](const ClipEvent*) { return ++visits > 0; });
  // Later cycles do count their "a", hence four visits per cycle less one.
  EXPECT_EQ(visits, static_cast<int>(kEvents.size()) * kMaxSweepCycles - 1);  // no "a" at 0
  // Three and a half cycles stay within the limit, so an ordinary fast loop is not cut short.
  EXPECT_FALSE(SweepIsTruncated({0.0f, 3.5f, true, false, false}));
}

}  // namespace
}  // namespace eng::test
