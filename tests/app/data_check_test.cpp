/*
 * Runs the game's data check over the project's own data, which must pass, and over damaged
 * copies, which must be refused with a message that points to the fault. Each damaged case starts
 * from a fresh copy in a temporary folder, so the project's files are only read and no case sees
 * another's damage. One test overwrites a whole file with bad text; the other edits parsed JSON,
 * so the file stays well formed but its values are unusable. That second test also starts the
 * program on the same copy to confirm that it refuses it too.
 */
#include "app/data_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/run.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to a
    // literal.
    char pattern[] = "/tmp/sf-datacheck-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Errors(const eng::LintResult& r) {
    std::string all;
    for (const std::string& e : r.errors) all += e + "\n";
    return all;
  }

  fs::path dir_;
};

TEST_F(DataCheckTest, TheProjectsDataPassesEveryCheck) {
  const eng::LintResult r = CheckGameData(SF_TEST_DATA_DIR);
  EXPECT_TRUE(r.errors.empty()) << Errors(r);
}

// Each file here is one the game refuses; the check must refuse it too, naming the file.
TEST_F(DataCheckTest, FilesTheGameRefusesAreErrorsNamingTheFile) {
  struct Case {
    const char* file;
    std::string text;
    const char* says;
  };
  // The text replaces the whole file. 1e999 and 1e400 are too large for a double, whose limit is
  // near 1.8e308.
  const Case cases[] = {
      {"config/physics.json", R"({"gravity": [0, -1e999, 0]})", "gravity[1]"},
      {"config/physics.json", R"({"gravity": "down"})", "gravity: expected [x, y, z]"},
      {"config/bindings.json", R"({"controls": {"Space": "HUD/Leap"}})",
       "controls.Space: no scene has a control \"HUD/Leap\""},
      {"config/bindings.json", std::string(100000, '['), "nested more than"},
      {"city/city.json", R"({"format": 1, "seed": "seven"})", "seed"},
      {"city/city.json", "[1e400]", "number overflow"},
      {"scenes/arena.json", R"({"objects": [{"components": [{"type": "Eng.BoxCollider",
          "fields": {"size": [1, -2, 1]}}]}]})",
       "field \"size\": must not be negative"},
  };
  for (const Case& c : cases) {
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // check reads it.
    std::ofstream(data / c.file, std::ios::trunc) << c.text;
    const eng::LintResult r = CheckGameData(data);
    const std::string all = Errors(r);
    // Exactly one error is wanted: a single bad file must not set off a string of follow-on
    // messages.
    ASSERT_EQ(r.errors.size(), 1u) << c.file << ":\n" << all;
    EXPECT_NE(r.errors[0].find(c.file), std::string::npos) << all;
    EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << all;
    // Keeps the message short even for the file of 100000 brackets, whose content must not be
    // echoed back.
    EXPECT_LT(r.errors[0].size(), 400u);
  }
}

// Achievement and reward-track data the screens cannot use.
using Edit = std::function<void(nlohmann::json&)>;

// Returns a reference into the array, so an edit through it changes the file's tree. An unknown
// name throws instead of letting a case edit nothing.
nlohmann::json& Named(nlohmann::json& file, const std::string& name) {
  for (nlohmann::json& a : file) {
    if (a["name"] == name) return a;
  }
  throw std::runtime_error("no asset " + name);
}

TEST_F(DataCheckTest, UnusableStepsAndTracksAreRefusedNamingTheFileAndField) {
  struct Case {
    const char* file;
    Edit edit;
    const char* says;
  };
  const Case cases[] = {
      {"assets/progress/achievements.json",
       [](nlohmann::json& f) {
         Named(f, "AchSwing")["fields"]["milestones"] = nlohmann::json::array();
       },
       "milestones must list at least one step"},
      {"assets/progress/achievements.json",
       [](nlohmann::json& f) {
         Named(f, "AchDie")["fields"]["milestones"][1]["mileStoneMaxProgress"] = -4;
       },
       "milestones[1].mileStoneMaxProgress"},
      {"assets/progress/level_track.json",
       [](nlohmann::json& f) { Named(f, "TrackLevel3")["fields"]["levelID"] = ""; },
       "levelID must not be empty"},
      {"assets/progress/level_track.json",
       [](nlohmann::json& f) {
         Named(f, "TrackLevel1")["fields"]["freeItem"] = nlohmann::json::array();
       },
       "needs a free reward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    const fs::path data = dir_ / "data";
    fs::remove_all(data);
    fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
    nlohmann::json file;
    std::ifstream(data / c.file) >> file;
    c.edit(file);
    std::ofstream(data / c.file, std::ios::trunc) << file.dump(1);
    const eng::LintResult r = CheckGameData(data);
    std::string all;
    for (const std::string& e : r.errors) all += e + "\n";
    ASSERT_FALSE(r.errors.empty());
    EXPECT_NE(all.find(c.says), std::string::npos) << all;
    // The message may name the edited file or game.json; either is accepted.
    EXPECT_TRUE(all.find(fs::path(c.file).filename().string()) != std::string::npos ||
                all.find("game.json") != std::string::npos)
        << all;
    // The program refuses the same data before the city, with the data-error status.
    const std::vector<std::string> args = {
        "--headless", "--data-dir", data.string(), "--save-dir", (dir_ / "save").string(),
        "--seconds",  "12"};
    // The save folder lies inside the temporary one, so TearDown removes whatever the run writes.
    EXPECT_EQ(app::Run(args), 3);
  }
}

}  // namespace
}  // namespace app
