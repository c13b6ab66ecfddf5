#include "app/run.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-run-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  int RunWith(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--save-dir", (dir_ / "save").string(),
                                     "--data-dir", SF_TEST_DATA_DIR};
    args.insert(args.end(), extra.begin(), extra.end());
    return app::Run(args);
  }
  fs::path Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
    return dir_ / name;
  }
  nlohmann::json Report() {
    std::ifstream in(dir_ / "r.json");
    return nlohmann::json::parse(in);
  }

  fs::path dir_;
};

TEST_F(RunTest, HeadlessRunWritesTheReportAndTheSave) {
  ASSERT_EQ(RunWith({"--seconds", "3", "--report", (dir_ / "r.json").string()}), 0);
  const auto r = Report();
  // The loading scene asks for 50 frames a second; a headless run steps at the asked rate.
  EXPECT_GE(r["gameSeconds"].get<double>(), 3.0);
  EXPECT_LT(r["gameSeconds"].get<double>(), 3.05);
  EXPECT_NEAR(r["frames"].get<double>(), 150, 2);
  EXPECT_EQ(r["activeScene"], "loading");  // the bar takes about 8.4 s
  EXPECT_EQ(r["errors"], 0);
  for (const char* figure : {"mean", "p50", "p99", "max"}) {
    ASSERT_TRUE(r["frameMs"].contains(figure)) << figure;
    EXPECT_GE(r["frameMs"][figure].get<double>(), 0.0);
  }
  EXPECT_LE(r["frameMs"]["p50"].get<double>(), r["frameMs"]["max"].get<double>());
  EXPECT_TRUE(fs::exists(dir_ / "save" / "prefs.sqlite"));
}

// A run's length is real time: a game that stands paused counts no game time, and a run timed by
// game time would wait there for good.
TEST_F(RunTest, ARunEndsAfterItsSecondsWhetherOrNotTheGameIsPaused) {
  struct Case {
    const char* script;
    double gameSeconds;
  };
  const Case cases[] = {
      {"", 3},
      {"at 1 pause\n", 1},
      {"at 1 pause\nat 2.5 resume\n", 1.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const auto script = Write("pause.txt", c.script);
    eng::LogCapture log;
    ASSERT_EQ(RunWith({"--scene", "arena", "--seconds", "3", "--script", script.string(),
                       "--report", (dir_ / "r.json").string()}),
              0);
    const auto r = Report();
    EXPECT_NEAR(r["frames"].get<double>(), 180, 2);  // the arena asks for 60 frames a second
    EXPECT_NEAR(r["gameSeconds"].get<double>(), c.gameSeconds, 0.05);
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u) << log.Lines().back().text;
  }
}

TEST_F(RunTest, ScriptedQuitEndsTheRunEarly) {
  const auto script = Write("quit.txt", "frame 10 quit\n");
  ASSERT_EQ(RunWith({"--frames", "100", "--script", script.string(), "--report",
                     (dir_ / "r.json").string()}),
            0);
  // The quit is asked for before frame 10 runs and honoured at the start of the next frame.
  EXPECT_LE(Report()["frames"].get<int>(), 12);
}

TEST_F(RunTest, BadInputStopsWithAClearLineAndNonZeroStatus) {
  const auto badScript = Write("bad.txt", "at 1 key down Nope\n");
  struct Case {
    std::vector<std::string> args;
    int status;
  };
  const Case cases[] = {
      {{"--frames", "x"}, 2},
      {{"--script", badScript.string(), "--frames", "5"}, 2},
      {{"--script", (dir_ / "missing.txt").string(), "--frames", "5"}, 2},
      {{"--data-dir", (dir_ / "no-data").string(), "--frames", "5"}, 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunWith(c.args), c.status) << c.args[0] << " " << c.args[1];
  }
}

// A copy of the project's data with one file replaced.
fs::path DataWith(const fs::path& dir, const std::string& relative, const std::string& text) {
  const fs::path data = dir / "data";
  fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
  std::ofstream(data / relative, std::ios::trunc) << text;
  return data;
}

TEST_F(RunTest, DataBeyondWhatTheGameCanReadIsExitThree) {
  struct Case {
    const char* file;
    std::string text;
  };
  const Case cases[] = {
      {"config/physics.json", R"({"gravity": [0, -1e999, 0]})"},
      {"config/physics.json", R"({"gravity": [0, -1e300, 0]})"},
      {"config/bindings.json", std::string(100000, '[')},
      {"config/bindings.json", R"({"controls": {"Space": "HUD/Leap"}})"},
      {"scenes/build.json", "[1e400]"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_ / "data");
    const fs::path data = DataWith(dir_, c.file, c.text);
    EXPECT_EQ(RunWith({"--data-dir", data.string(), "--frames", "5"}), 3)
        << c.file << ": " << c.text.substr(0, 60);
  }
}

TEST_F(RunTest, ACityThatDoesNotLoadIsExitThree) {
  const fs::path data = DataWith(dir_, "city/city.json", R"({"format": 1, "seed": "seven"})");
  // The loading scene hands over to the game scene, whose city is read when it wakes.
  EXPECT_EQ(RunWith({"--data-dir", data.string(), "--seconds", "20"}), 3);
}

// A save that cannot be opened may be sound: the run stops before play and leaves it as it is.
TEST_F(RunTest, ASaveThatCannotBeOpenedIsExitFiveAndLeftAlone) {
  const fs::path save = dir_ / "save";
  fs::create_directories(save / "prefs.sqlite" / "inside");
  EXPECT_EQ(RunWith({"--frames", "5"}), 5);
  EXPECT_TRUE(fs::is_directory(save / "prefs.sqlite" / "inside"));
  for (const auto& entry : fs::directory_iterator(save)) {
    EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
        << entry.path();
  }
}

}  // namespace
}  // namespace app
