// The bomb played headless from a save at the story's bomb: the scripted hero comes down to the
// bomb, opens a minigame with its key and plays it to its verdict, which ends the mission with
// the result panel. Each minigame is also won outright, once with its keys and once with the
// mouse on its own controls: a seed and the moment of the defuse press pick the minigame, and
// the moves answer what that run draws (the wire order, the blinked sequence, where the bar
// lands, where the needles turn).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/program/run_program.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

constexpr int kBombIndex = 11;              // the story's bomb
constexpr float kBombX = 271, kBombZ = 46;  // its site in the shipped city
constexpr float kDefuseDistance = 2;

// A first launch turned into a later one at the story's bomb.
void PrepareBombSave(const fs::path& dir) {
  fs::create_directories(dir / "save");
  ASSERT_EQ(RunProgram(ScriptedRunArgs(dir, "12", nullptr), dir / "first.txt"), 0)
      << ReadText(dir / "first.txt");
  SaveAsLaterLaunchAt(dir / "save" / "prefs.sqlite", kBombIndex);
}

nlohmann::json BombRun(const nlohmann::json& report) {
  const nlohmann::json& runs = report.at("missions").at("runs");
  if (runs.empty()) return {};
  return runs[0];
}

// The walk to the bomb, then the given lines.
fs::path WalkThen(const fs::path& dir, const std::string& lines) {
  const fs::path script = dir / "script.txt";
  std::ofstream out(script);
  out << ReadText(fs::path(SF_TEST_SOURCE_DIR) / "tests/program/scripts/defuse_bomb_walk.txt")
      << lines;
  return script;
}

std::string At(float seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "at %.3f ", static_cast<double>(seconds));
  return text;
}

// A key held for a moment; the hold is part of the timing the clock-bound games were played with.
std::string Key(float seconds, const std::string& key, float hold = 0.05f) {
  return At(seconds) + "key down " + key + "\n" + At(seconds + hold) + "key up " + key + "\n";
}

// A click at a point of the 1280 x 720 screen of a headless run, counted from its bottom left.
std::string Click(float seconds, int x, int y) {
  const std::string at = " 0 " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return At(seconds) + "touch down" + at + At(seconds + 0.017f) + "touch up" + at;
}

TEST(DefuseBombRun, TheScriptedHeroReachesTheBombAndPlaysAMinigameToItsVerdict) {
  TempDataDir dir;
  PrepareBombSave(dir.path());
  // Whichever minigame opens, the keys bring it to its verdict: 1 to 5 cut every wire or key in
  // a whole sequence, and five stops of Space, a try's second apart, end the cursor's game. The
  // needles only restart when missed, so that game ends when the bomb's time runs out.
  std::string moves = Key(17.5f, "I");
  for (int k = 1; k <= 5; ++k) moves += Key(19.0f + 0.25f * (k - 1), "Alpha" + std::to_string(k));
  for (int k = 0; k < 5; ++k) moves += Key(20.75f + 1.3f * k, "Space");
  std::vector<std::string> args = ScriptedRunArgs(dir.path(), "105", nullptr);
  args.push_back("--script");
  args.push_back(WalkThen(dir.path(), moves).string());
  // Long enough for the bomb's whole clock, should the needles come up.
  ASSERT_EQ(RunProgram(args, dir.path() / "log.txt"), 0) << ReadText(dir.path() / "log.txt");

  const nlohmann::json report = nlohmann::json::parse(ReadText(dir.path() / "report.json"));
  const nlohmann::json run = BombRun(report);
  ASSERT_FALSE(run.is_null()) << report.dump(1);
  EXPECT_EQ(run.value("name", ""), "Main_DefuseBomb_11");
  const std::string result = run.value("result", "");
  EXPECT_TRUE(result == "won" || result == "lost") << run.dump(1);
  float closest = 1e9f;
  for (const nlohmann::json& point : report.at("player").at("path")) {
    const nlohmann::json& at = point.at("position");
    closest =
        std::min(closest, std::hypot(at[0].get<float>() - kBombX, at[2].get<float>() - kBombZ));
  }
  EXPECT_LE(closest, kDefuseDistance) << "he stood beside the bomb";
  // The minigame owns its keys while it is open: the Space that stops its cursor does not make
  // the hero hop on the way (he walks, steps off the roof and lands, and never jumps).
  for (const nlohmann::json& move : report.at("statesEntered")) {
    const std::string state = move.value("state", "");
    EXPECT_EQ(state.find("Jump"), std::string::npos) << state << " from " << move.dump();
  }
}

// Points of the minigames' controls on the 1280 x 720 screen.
constexpr int kWireX = 680, kWireY[4] = {407, 337, 267, 197};
constexpr int kPadX[3] = {749, 839, 929}, kPadY[3] = {451, 361, 271};
constexpr int kStopX = 640, kStopY = 167;
constexpr int kNeedleX[3] = {404, 640, 875}, kNeedleY = 390;

std::string PadKey(float seconds, int number) {
  return Click(seconds, kPadX[(number - 1) % 3], kPadY[(number - 1) / 3]);
}

struct Win {
  const char* name;
  const char* seed;
  float defuse;  // when I is struck beside the bomb
  std::string moves;
};

std::vector<Win> Wins() {
  std::vector<Win> wins;
  {
    // The instructions show wires 1, 2, 3 and 4 in that order.
    Win keys{"wires by keys", "6", 17.5f, {}}, mouse{"wires by mouse", "6", 17.5f, {}};
    for (int k = 0; k < 4; ++k) {
      keys.moves += Key(19.0f + 0.3f * k, "Alpha" + std::to_string(k + 1));
      mouse.moves += Click(19.0f + 0.3f * k, kWireX, kWireY[k]);
    }
    wins.push_back(keys);
    wins.push_back(mouse);
  }
  {
    // The left pad blinks 9, 3, 9, 5, 4; the right pad takes it back once the blinks are done.
    const int sequence[5] = {9, 3, 9, 5, 4};
    Win keys{"keypad by keys", "1", 17.5f, {}}, mouse{"keypad by mouse", "1", 17.5f, {}};
    for (int k = 0; k < 5; ++k) {
      keys.moves += Key(21.5f + 0.3f * k, "Alpha" + std::to_string(sequence[k]));
      mouse.moves += PadKey(21.5f + 0.3f * k, sequence[k]);
    }
    wins.push_back(keys);
    wins.push_back(mouse);
  }
  {
    // Each stop lands the cursor on the bar, the bar's next place and the cursor's way being
    // what the stop before it led to; a click stops on its press, a key a few frames later.
    Win keys{"cursor by keys", "1", 18.0f, {}}, mouse{"cursor by mouse", "1", 18.0f, {}};
    for (float t : {19.20f, 21.97f, 23.30f, 24.92f}) keys.moves += Key(t, "Space");
    for (float t : {19.17f, 22.61f, 25.13f, 28.24f}) mouse.moves += Click(t, kStopX, kStopY);
    wins.push_back(keys);
    wins.push_back(mouse);
  }
  {
    // The three needles come round to the top within a few frames of each other, about 1.9 s
    // after the panel opens: Space stops them in turn, or a click on each.
    Win keys{"needles by keys", "6", 17.8f, {}}, mouse{"needles by mouse", "6", 17.8f, {}};
    for (int k = 0; k < 3; ++k) {
      const float t = 19.683f + 0.05f * static_cast<float>(k);
      keys.moves += Key(t, "Space", 0.017f);
      mouse.moves += Click(t, kNeedleX[k], kNeedleY);
    }
    wins.push_back(keys);
    wins.push_back(mouse);
  }
  return wins;
}

TEST(DefuseBombRun, EachMinigameIsWonWithItsKeysAndWithTheMouse) {
  TempDataDir dir;
  PrepareBombSave(dir.path());
  const fs::path prepared = dir.path() / "prepared";
  fs::copy(dir.path() / "save", prepared, fs::copy_options::recursive);
  for (const Win& win : Wins()) {
    SCOPED_TRACE(win.name);
    fs::remove_all(dir.path() / "save");
    fs::copy(prepared, dir.path() / "save", fs::copy_options::recursive);
    std::vector<std::string> args = ScriptedRunArgs(dir.path(), "40", nullptr);
    args.insert(args.end(), {"--seed", win.seed, "--script",
                             WalkThen(dir.path(), Key(win.defuse, "I") + win.moves).string()});
    ASSERT_EQ(RunProgram(args, dir.path() / "log.txt"), 0) << ReadText(dir.path() / "log.txt");
    const nlohmann::json run = BombRun(nlohmann::json::parse(ReadText(dir.path() / "report.json")));
    EXPECT_EQ(run.value("name", ""), "Main_DefuseBomb_11");
    EXPECT_EQ(run.value("result", ""), "won") << run.dump(1);
  }
}

}  // namespace
}  // namespace eng::test
