#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/input_script.h"
#include "engine/input/key.h"
#include "tools/soak/random_script.h"
#include "tools/soak/soak_checks.h"

namespace soak {
namespace {

TEST(RandomScript, TheProgramReadsItAndEveryPressEnds) {
  for (std::uint64_t seed : {1ull, 2ull, 977ull}) {
    const std::string text = RandomScript({seed, 10.5, 60});
    app::ScriptParseResult parsed = app::ParseScript(text, "random.txt");
    ASSERT_EQ(parsed.error, "") << "seed " << seed;
    ASSERT_GT(parsed.events.size(), 200u);

    std::set<int> keys;
    std::set<int> fingers;
    bool axis = false;
    // The run ends with its input, whether or not the game is paused then.
    ASSERT_EQ(parsed.events.back().action, app::ScriptAction::Quit) << "seed " << seed;
    EXPECT_DOUBLE_EQ(parsed.events.back().time, 60);
    parsed.events.pop_back();
    for (const app::ScriptEvent& e : parsed.events) {
      EXPECT_GE(e.time, 10.5);
      EXPECT_LT(e.time, 60);
      switch (e.action) {
        case app::ScriptAction::KeyDown:
          EXPECT_TRUE(keys.insert(static_cast<int>(e.key)).second)
              << "pressed twice, line " << e.line;
          break;
        case app::ScriptAction::KeyUp:
          EXPECT_EQ(keys.erase(static_cast<int>(e.key)), 1u)
              << "released unpressed, line " << e.line;
          break;
        case app::ScriptAction::TouchDown:
          EXPECT_TRUE(fingers.insert(e.finger).second) << "line " << e.line;
          break;
        case app::ScriptAction::TouchMove:
          EXPECT_TRUE(fingers.contains(e.finger)) << "moved a lifted finger, line " << e.line;
          break;
        case app::ScriptAction::TouchUp:
          EXPECT_EQ(fingers.erase(e.finger), 1u) << "line " << e.line;
          break;
        case app::ScriptAction::Axis:
          axis = true;
          break;
        case app::ScriptAction::AxisClear:
          axis = false;
          break;
        default:
          ADD_FAILURE() << "unexpected action on line " << e.line;
      }
    }
    EXPECT_TRUE(keys.empty()) << "seed " << seed << ": keys left down";
    EXPECT_TRUE(fingers.empty()) << "seed " << seed << ": fingers left down";
    EXPECT_FALSE(axis) << "seed " << seed << ": joystick left pushed";
  }
}

// Times of the presses (key downs) of one key, in order.
std::vector<double> Presses(const app::ScriptParseResult& parsed, eng::Key key) {
  std::vector<double> out;
  for (const app::ScriptEvent& e : parsed.events) {
    if (e.action == app::ScriptAction::KeyDown && e.key == key) out.push_back(e.time);
  }
  return out;
}

// Times of the key's presses paired with their releases, in order.
std::vector<std::pair<double, double>> Holds(const app::ScriptParseResult& parsed, eng::Key key) {
  std::vector<std::pair<double, double>> out;
  for (const app::ScriptEvent& e : parsed.events) {
    if (e.key != key) continue;
    if (e.action == app::ScriptAction::KeyDown) out.push_back({e.time, -1});
    if (e.action == app::ScriptAction::KeyUp && !out.empty()) out.back().second = e.time;
  }
  return out;
}

// What pauses the game comes seldom and is closed again: the hero menu (M) opens now and then
// and Escape follows within a few seconds, and Escape and then Return come on a steady beat for
// the panels that touches and play open.
TEST(RandomScript, WhatPausesTheGameIsSeldomAndClosedAgain) {
  for (std::uint64_t seed : {1ull, 2ull, 977ull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const app::ScriptParseResult parsed = app::ParseScript(RandomScript({seed, 10.5, 600}), "r");
    ASSERT_EQ(parsed.error, "");
    const std::vector<double> escapes = Presses(parsed, eng::Key::Escape);
    const std::vector<double> returns = Presses(parsed, eng::Key::Return);
    const auto menus = Holds(parsed, eng::Key::M);
    for (const auto& [down, up] : menus) {
      const bool closed = std::any_of(escapes.begin(), escapes.end(),
                                      [&](double t) { return t > up && t <= up + 3.01; });
      EXPECT_TRUE(closed) << "the menu opened at " << down << " s stays open";
    }
    // One every one to two minutes.
    EXPECT_GE(menus.size(), 4u) << "the menu is hardly played with";
    EXPECT_LE(menus.size(), 10u) << "the menu keeps the game paused";
    ASSERT_GT(returns.size(), 60u);
    double last = 10.5;
    for (double t : returns) {
      EXPECT_LE(t - last, 8.31) << "no answer for a while before " << t << " s";
      EXPECT_TRUE(std::any_of(escapes.begin(), escapes.end(),
                              [&](double e) { return e < t && e >= t - 0.51; }))
          << "Return at " << t << " s without Escape just before";
      last = t;
    }
    EXPECT_GE(600 - 0.5 - last, 0) << "an answer after the input's end";
  }
}

// Focus slows the game while it is held: it is pressed often, but each hold is short.
TEST(RandomScript, FocusIsHeldOnlyBriefly) {
  for (std::uint64_t seed : {1ull, 2ull, 977ull}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const app::ScriptParseResult parsed = app::ParseScript(RandomScript({seed, 10.5, 600}), "r");
    ASSERT_EQ(parsed.error, "");
    const auto holds = Holds(parsed, eng::Key::LeftShift);
    EXPECT_GT(holds.size(), 40u) << "focus is hardly used";
    double held = 0;
    for (const auto& [down, up] : holds) {
      // The input's end (half a second before the run's) lets every key go, however short.
      if (up < 600 - 0.5) {
        EXPECT_GE(up - down, 0.2 - 1e-9) << "pressed at " << down << " s";
      }
      EXPECT_LE(up - down, 1.5 + 1e-9) << "pressed at " << down << " s";
      held += up - down;
    }
    EXPECT_LT(held, 0.2 * (600 - 10.5)) << "focus is held most of the time";
  }
}

TEST(RandomScript, OneSeedOneScript) {
  EXPECT_EQ(RandomScript({5, 0.5, 20}), RandomScript({5, 0.5, 20}));
  EXPECT_NE(RandomScript({5, 0.5, 20}), RandomScript({6, 0.5, 20}));
}

struct LogCase {
  const char* line;
  bool fault;
};

TEST(FaultLines, SanitizerReportsAndErrorLinesFail) {
  const std::vector<LogCase> cases = {
      {"==123==ERROR: AddressSanitizer: heap-use-after-free on address 0x6020", true},
      {"==123==ERROR: LeakSanitizer: detected memory leaks", true},
      {"engine/core/world.cpp:10:5: runtime error: signed integer overflow", true},
      {"SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior a.cpp:3:1", true},
      {"error: scene arena: no template \"Thug\"", true},
      {"warning: game time stalled at 3 s; stopping the run", false},
      {"error: LookPressed", true},
      {"error: Show banner : False", false},
      {"error: LookPressed twice", true},
      {"the hero's error margin is 3", false},
      {"  error: indented, so not the game's own error line", false},
      {"", false},
  };
  std::string log;
  std::vector<std::string> expected;
  for (const LogCase& c : cases) {
    log += std::string(c.line) + "\n";
    if (c.fault) expected.push_back(c.line);
    EXPECT_EQ(FaultLines(std::string(c.line) + "\n").size(), c.fault ? 1u : 0u) << c.line;
  }
  EXPECT_EQ(FaultLines(log), expected);
}

TEST(MemoryFigures, GrowthIsTheEndOverTheSettledMiddle) {
  MemoryFigures f;
  EXPECT_FALSE(Figures({100, 200, 300}, f));

  // Loading peaks early, then flat: no growth, however high the peak.
  std::vector<std::int64_t> flat(50, 1000);
  flat[3] = 5000;
  ASSERT_TRUE(Figures(flat, f));
  EXPECT_EQ(f.growthKb(), 0);
  EXPECT_EQ(f.peakKb, 5000);

  // A steady leak: the end holds more than the middle.
  std::vector<std::int64_t> leak;
  for (int i = 0; i < 50; ++i) leak.push_back(1000 + 10 * i);
  ASSERT_TRUE(Figures(leak, f));
  EXPECT_EQ(f.settledKb, 1000 + 10 * 29);
  EXPECT_EQ(f.endKb, 1000 + 10 * 49);
  EXPECT_EQ(f.growthKb(), 200);
}

}  // namespace
}  // namespace soak
