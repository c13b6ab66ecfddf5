// A scripted run of the real game counts what the hero does toward his achievements, and the
// save holds the counts for the next launch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/run.h"
#include "engine/prefs/pref_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class AchievementRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-achievements-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store);
    store->SetInt("FirstTime", 1);        // past the intro: he starts by the first mission
    store->SetInt("LOGIN7DAY_COUNT", 7);  // and no login popup holds the city
    ASSERT_TRUE(store->Save());
  }
  void TearDown() override { fs::remove_all(dir_); }

  void Play(const std::string& script, const std::string& seconds) {
    const std::vector<std::string> args = {
        "--headless",
        "--save-dir",
        (dir_ / "save").string(),
        "--data-dir",
        SF_TEST_DATA_DIR,
        "--seconds",
        seconds,
        "--script",
        std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/" + script};
    ASSERT_EQ(app::Run(args), 0);
  }
  int Saved(const std::string& key) {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    return store ? store->GetInt(key, -1) : -2;
  }

  fs::path dir_;
};

TEST_F(AchievementRunTest, ASwingAndAFightAreCountedAndKeptInTheSave) {
  Play("traverse_swing.txt", "24");
  const int swung = Saved("Web Slinger_Progress");
  const int travelled = Saved("City Explorer_Progress");
  EXPECT_GT(swung, 10);
  EXPECT_GT(travelled, swung) << "travel counts the whole way, swings only their own";
  EXPECT_EQ(Saved("Street Sweeper_Progress"), -1) << "no fight yet: nothing written";

  // The next launch goes on from the stored counts.
  Play("first_mission_attack.txt", "40");
  EXPECT_GE(Saved("Street Sweeper_Progress"), 3) << "the first story fight's gang";
  EXPECT_GT(Saved("City Explorer_Progress"), travelled);
  EXPECT_GE(Saved("Web Slinger_Progress"), swung);
}

}  // namespace
}  // namespace app
