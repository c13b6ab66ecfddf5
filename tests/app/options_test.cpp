/*
 * These tests cover the path from command-line words to run settings. ParseOptions yields an error
 * string or filled options, and WindowOptionsFor then derives from those options how a window run
 * is shown and timed. DefaultSaveDir reads the process environment instead, so its test has to put
 * back the variables it changes.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/window_runner.h"

namespace app {
namespace {

struct BadCase {
  std::vector<std::string> args;
  std::string error;
};

TEST(Options, RejectsBadCommandLines) {
  // A number must use up its whole text, so 12x fails. 10x10 is well formed but still refused as a
  // size. A flag takes no value, so --headless=yes is looked up as one unknown name.
  const BadCase cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate' (see --help)"},
      {{"--frames"}, "option --frames needs a value"},
      {{"--frames", "0"}, "bad value '0' for --frames"},
      {{"--frames", "12x"}, "bad value '12x' for --frames"},
      {{"--seconds", "-1"}, "bad value '-1' for --seconds"},
      {{"--seed", "-3"}, "bad value '-3' for --seed"},
      {{"--resolution", "1280"}, "bad value '1280' for --resolution"},
      {{"--resolution", "10x10"}, "bad value '10x10' for --resolution"},
      {{"--headless=yes"}, "unknown option '--headless=yes' (see --help)"},
      {{"--record", "frames.rgba"}, "--record needs --frames or --seconds"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseOptions(c.args).error, c.error) << c.args[0];
  }
}

TEST(Options, ParsesValuesInBothForms) {
  const auto r = ParseOptions({"--headless", "--frames", "30", "--seconds=2.5", "--seed", "77",
                               "--resolution", "800x600", "--save-dir", "/tmp/x", "--dev"});
  ASSERT_EQ(r.error, "");
  EXPECT_TRUE(r.options.headless);
  EXPECT_TRUE(r.options.dev);
  EXPECT_EQ(r.options.frames, 30);
  EXPECT_DOUBLE_EQ(*r.options.seconds, 2.5);
  EXPECT_EQ(r.options.seed, 77u);
  EXPECT_EQ(r.options.width, 800);
  EXPECT_EQ(r.options.height, 600);
  EXPECT_EQ(r.options.saveDir, "/tmp/x");
}

TEST(Options, SaveDirFollowsXdg) {
  // Restores one environment variable when the scope ends, so later tests in this process see the
  // original value. An empty optional means the variable was unset, and the destructor then unsets
  // it again rather than leaving an empty string. Both objects must be built before the first
  // setenv.
  struct SavedEnv {
    std::string name;
    std::optional<std::string> value;
    explicit SavedEnv(std::string n) : name(std::move(n)) {
      // The value is copied into the string because a later setenv may invalidate the pointer from
      // getenv.
      if (const char* v = std::getenv(name.c_str())) value = v;
    }
    ~SavedEnv() { value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str()); }
  } xdg("XDG_DATA_HOME"), home("HOME");

  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(DefaultSaveDir(), "/srv/data/skitterfall");
  setenv("XDG_DATA_HOME", "relative/ignored", 1);  // XDG honours absolute paths only
  setenv("HOME", "/home/p", 1);
  EXPECT_EQ(DefaultSaveDir(), "/home/p/.local/share/skitterfall");
}

TEST(Options, AScriptedWindowRunKeepsTheGameClockAndThePace) {
  struct Case {
    std::vector<std::string> args;
    bool offscreen, realTime, paced;
  };
  // Real time is for a run with neither script nor --headless. A script alone is paced, but with
  // --headless the run is offscreen and unpaced, script or not.
  const Case cases[] = {
      {{}, false, true, false},                        // a player at the window
      {{"--script", "walk.txt"}, false, false, true},  // a script steps the game's frames
      {{"--headless", "--screenshot", "a.png"}, true, false, false},
      {{"--headless", "--script", "walk.txt", "--screenshot", "a.png"}, true, false, false},
  };
  for (const Case& c : cases) {
    const ParseResult r = ParseOptions(c.args);
    ASSERT_EQ(r.error, "");
    const WindowOptions w = WindowOptionsFor(r.options);
    // The argument count tells the cases apart in a failure message: 0, 2, 3 and 5.
    EXPECT_EQ(w.offscreen, c.offscreen) << c.args.size();
    EXPECT_EQ(w.realTime, c.realTime) << c.args.size();
    EXPECT_EQ(w.paced, c.paced) << c.args.size();
  }
}

}  // namespace
}  // namespace app
