/*
 * These tests turn small input scripts into events with ParseScript and feed them to an
 * eng::InputState through ScriptPlayer. Parsing gives back either an error string or the events,
 * so each test that plays a script first asserts that the error is empty. Playback is driven by
 * hand: the loop passes a frame number and a time to Apply, then reads what arrived in the input
 * state or in the hooks. Hooks go to the player by position, and a null one is allowed.
 */
#include "app/input_script.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

TEST(InputScript, ReportsTheFirstBadLineWithItsNumber) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Range errors differ from unreadable numbers. 1e39 fits a double but exceeds the largest float,
  // about 3.4e38, so it is out of range; 1e400 overflows even a double and is reported as a bad
  // time, like nan and inf.
  const Case cases[] = {
      {"at 1 key down Q\nat 2 key down Nope\n", "s.txt:2: unknown key 'Nope'"},
      {"soon key down W", "s.txt:1: a line starts with 'at SECONDS' or 'frame N', not 'soon'"},
      {"at x key down W", "s.txt:1: bad time 'x'"},
      {"at -1 quit", "s.txt:1: time must not be negative"},
      {"frame 1.5 quit", "s.txt:1: bad frame '1.5'"},
      {"at 1 key sideways W", "s.txt:1: expected down or up, got 'sideways'"},
      {"at 1 touch down 0 10", "s.txt:1: missing y"},
      {"at 1 hold HUD/Jump", "s.txt:1: missing hold seconds"},
      {"at 1 quit now", "s.txt:1: unexpected 'now'"},
      {"at 1 dance", "s.txt:1: unknown action 'dance'"},
      // Numbers an event cannot hold are refused rather than converted.
      {"at 0 quit\nat 0 touch down 1e10 0 0", "s.txt:2: finger '1e10' is out of range"},
      {"at 0 touch down nan 0 0", "s.txt:1: bad finger 'nan'"},
      {"at 0 touch down 0 1e39 0", "s.txt:1: x '1e39' is out of range"},
      {"at 0 touch move 0 0 -inf", "s.txt:1: bad y '-inf'"},
      {"at 0 axis move 0 1e300", "s.txt:1: axis y '1e300' is out of range"},
      {"at nan quit", "s.txt:1: bad time 'nan'"},
      {"at inf quit", "s.txt:1: bad time 'inf'"},
      {"at 1 hold HUD/Jump infinity", "s.txt:1: bad hold seconds 'infinity'"},
      {"at 1e400 quit", "s.txt:1: bad time '1e400'"},
      {"at 1 type", "s.txt:1: missing text"},
  };
  for (const auto& c : cases) {
    const auto r = ParseScript(c.text, "s.txt");
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_TRUE(r.events.empty());
  }
}

TEST(InputScript, PlaysEventsWhenTheirTimeOrFrameComes) {
  const auto parsed = ParseScript(R"(# walk forward, jump, look, stop
at 0.5 axis move 0 1
frame 3 key down Space
at 1.0 tap HUD/Jump
at 1.0 touch down 1 100 200
at 1.5 hold HUD/Swing 0.25
at 2 axis move clear
at 2 quit
)",
                                  "walk.txt");
  ASSERT_EQ(parsed.error, "");
  ASSERT_EQ(parsed.events.size(), 7u);

  int quits = 0;
  ScriptPlayer player(parsed.events, {nullptr, [&] { ++quits; }, nullptr, nullptr, nullptr});
  eng::InputState in;
  std::vector<std::string> ui;
  // A quarter second is exact in binary, so frame * dt hits the script's times precisely: 0.5 s is
  // frame 2, 1.0 s is frame 4, 1.5 s is frame 6 and 2 s is frame 8.
  const double dt = 0.25;
  for (std::int64_t frame = 0; frame < 12; ++frame) {
    in.BeginFrame();
    player.Apply(in, frame, frame * dt);
    // Buttons are taken every frame and stamped with its number, so the expected list checks
    // timing as well as order.
    for (auto& b : in.TakeUiButtons()) {
      ui.push_back(std::to_string(frame) + (b.down ? " down " : " up ") + b.path);
    }
    if (frame == 2) {
      EXPECT_TRUE(in.VirtualAxis("move"));
    }
    if (frame == 3) {
      EXPECT_TRUE(in.GetKeyDown(eng::Key::Space));
    }
    if (frame == 4) {
      EXPECT_EQ(in.TouchCount(), 1);
    }
    if (frame == 8) {
      EXPECT_FALSE(in.VirtualAxis("move"));
    }
  }
  // The tap goes down at frame 4 and up on the next one. The hold starts at 1.5 s and lasts 0.25
  // s, so it is released at 1.75 s, frame 7.
  const std::vector<std::string> expected = {"4 down HUD/Jump", "5 up HUD/Jump", "6 down HUD/Swing",
                                             "7 up HUD/Swing"};
  EXPECT_EQ(ui, expected);
  // The loop runs on to frame 11 after the quit at frame 8, so a count of one also shows that a
  // played event does not fire again.
  EXPECT_EQ(quits, 1);
  EXPECT_TRUE(player.Finished());
}

}  // namespace
}  // namespace app

namespace app {
namespace {

TEST(InputScript, TypedTextReachesTheTypingHookWithItsWordsJoinedByOneSpace) {
  const auto parsed = ParseScript("at 0 type  code1givecash   500 \nframe 2 type x\n", "t.txt");
  ASSERT_EQ(parsed.error, "");
  std::vector<std::string> typed;
  ScriptPlayer player(parsed.events, {nullptr, nullptr, nullptr,
                                      [&](const std::string& t) { typed.push_back(t); }, nullptr});
  eng::InputState in;
  for (std::int64_t frame = 0; frame < 3; ++frame) player.Apply(in, frame, 0);
  EXPECT_EQ(typed, (std::vector<std::string>{"code1givecash 500", "x"}));
  ScriptPlayer deaf(parsed.events, {nullptr, nullptr, nullptr, nullptr, nullptr});
  // Starting at frame 5 makes both events overdue, and this single call must use them up for
  // Finished to hold.
  deaf.Apply(in, 5, 0);  // no hook: typing goes nowhere, and nothing breaks
  EXPECT_TRUE(deaf.Finished());
}

TEST(InputScript, TouchesGoThroughTheScreenHookEachPhase) {
  const auto parsed = ParseScript(
      "frame 0 touch down 2 100 200\nframe 1 touch move 2 300 50\nframe 2 touch up 2 310 60\n",
      "drag.txt");
  ASSERT_EQ(parsed.error, "");
  struct Case {
    const char* what;
    std::function<eng::Vec2(eng::Vec2)> hook;
    eng::Vec2 at[3];
  };
  const Case cases[] = {
      {"no hook: as written", nullptr, {{100, 200}, {300, 50}, {310, 60}}},
      {"a screen twice the size",
       [](eng::Vec2 p) {
         return eng::Vec2{p.x * 2, p.y * 2};
       },
       {{200, 400}, {600, 100}, {620, 120}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptPlayer player(parsed.events, {nullptr, nullptr, nullptr, nullptr, c.hook});
    eng::InputState in;
    for (std::int64_t frame = 0; frame < 3; ++frame) {
      in.BeginFrame();
      player.Apply(in, frame, 0);
      // The finger is still listed on frame 2, where the script lifts it, so all three phases can
      // be checked. The assert also guards the index below.
      ASSERT_EQ(in.Touches().size(), 1u) << frame;
      EXPECT_EQ(in.Touches()[0].fingerId, 2);
      EXPECT_EQ(in.Touches()[0].position.x, c.at[frame].x) << frame;
      EXPECT_EQ(in.Touches()[0].position.y, c.at[frame].y) << frame;
    }
  }
}

}  // namespace
}  // namespace app
