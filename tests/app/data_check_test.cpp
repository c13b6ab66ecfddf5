#include "app/data_check.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/templates.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class DataCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    std::ofstream(data / c.file, std::ios::trunc) << c.text;
    const eng::LintResult r = CheckGameData(data);
    const std::string all = Errors(r);
    ASSERT_EQ(r.errors.size(), 1u) << c.file << ":\n" << all;
    EXPECT_NE(r.errors[0].find(c.file), std::string::npos) << all;
    EXPECT_NE(r.errors[0].find(c.says), std::string::npos) << all;
    EXPECT_LT(r.errors[0].size(), 400u);
  }
}

}  // namespace
}  // namespace app
