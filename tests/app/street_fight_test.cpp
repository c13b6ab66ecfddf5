// Street groups of four fought through the program by scripted hands: the plain street mob, and a
// mixed one of thugs and gunmen. Each fight must end with the group beaten and the hero standing,
// and the report's combat section must say so.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "app/run.h"
#include "engine/core/log.h"
#include "tests/support/temp_data_dir.h"

namespace app {
namespace {

namespace fs = std::filesystem;

struct StreetFight {
  const char* scene;
  const char* script;
  bool gunmen;  // the group holds a pistol and a rifle gunman
};

void PrintTo(const StreetFight& fight, std::ostream* out) {
  *out << fight.scene << " with " << fight.script;
}

constexpr StreetFight kFights[] = {
    {"street", "street_attack_only.txt", false},
    {"street", "street_dodge_attack.txt", false},
    {"street_armed", "street_attack_only.txt", true},
    {"street_armed", "street_armed.txt", true},
};

class StreetFightTest : public ::testing::TestWithParam<StreetFight> {
 protected:
  // A little longer than the scripts, so a fight still going when the hands stop shows as one.
  nlohmann::json Fight(const StreetFight& fight) {
    const std::string tag = std::string(fight.scene) + "-" + fight.script;
    const fs::path report = dir_ / (tag + ".json");
    const std::vector<std::string> args = {
        "--headless",
        "--save-dir",
        (dir_ / ("save-" + tag)).string(),
        "--data-dir",
        SF_TEST_DATA_DIR,
        "--scene",
        fight.scene,
        "--seconds",
        "65",
        "--report",
        report.string(),
        "--script",
        std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/" + fight.script};
    EXPECT_EQ(app::Run(args), 0);
    std::ifstream in(report);
    return nlohmann::json::parse(in);
  }

  eng::test::TempDataDir scratch_;
  const fs::path& dir_ = scratch_.path();
};

TEST_P(StreetFightTest, TheScriptedHeroBeatsTheGroupOfFour) {
  eng::LogCapture quiet;
  const StreetFight& fight = GetParam();
  const nlohmann::json r = Fight(fight);
  EXPECT_EQ(r["activeScene"], fight.scene);
  EXPECT_EQ(r["errors"], 0);
  ASSERT_TRUE(r.contains("combat")) << r.dump();
  const nlohmann::json& combat = r["combat"];
  SCOPED_TRACE(combat.dump());
  EXPECT_EQ(combat["groups"]["started"], 1);
  EXPECT_EQ(combat["groups"]["enemiesSpawned"], 4);
  EXPECT_EQ(combat["groups"]["enemiesDefeated"], 4);
  EXPECT_EQ(combat["groups"]["eliminated"], 1);
  EXPECT_EQ(combat["enemiesAlive"], 0);
  // The beaten group went after its finish and took its dead with it.
  EXPECT_EQ(combat["enemiesDead"], 0);
  // Nobody falls to a single blow: at least one landed step for each of the four.
  EXPECT_GE(combat["hitsDealt"].get<int>(), 4);
  EXPECT_FLOAT_EQ(combat["timeScale"].get<float>(), 1) << "no slow motion outlives its strike";
  ASSERT_TRUE(r.contains("player"));
  const nlohmann::json& hero = r["player"];
  EXPECT_TRUE(hero["alive"].get<bool>());
  EXPECT_GT(hero["health"].get<int>(), 0);
  if (fight.gunmen) {
    // The gunmen shoot from range while he is busy with the thugs: some shots land.
    EXPECT_GT(combat["hitsTaken"].get<int>(), 0);
    EXPECT_LT(hero["health"].get<int>(), hero["maxHealth"].get<int>());
  }
}

INSTANTIATE_TEST_SUITE_P(Scripts, StreetFightTest, ::testing::ValuesIn(kFights),
                         [](const ::testing::TestParamInfo<StreetFight>& info) {
                           std::string name =
                               std::string(info.param.scene) + "_" + info.param.script;
                           name.resize(name.size() - 4);  // ".txt"
                           for (char& c : name) {
                             if (c == '.' || c == '-') c = '_';
                           }
                           return name;
                         });

// Dodging pays: against the same group the hands that dodge take fewer hits than the ones that
// only attack (or, where the unarmed mob lands none on either, no more).
TEST_F(StreetFightTest, DodgingTakesNoMoreHitsThanAttackingAlone) {
  eng::LogCapture quiet;
  const nlohmann::json plain = Fight(kFights[0]);
  const nlohmann::json dodging = Fight(kFights[1]);
  EXPECT_LE(dodging["combat"]["hitsTaken"].get<int>(), plain["combat"]["hitsTaken"].get<int>());
  EXPECT_GE(dodging["player"]["health"].get<int>(), plain["player"]["health"].get<int>());
  const nlohmann::json armedPlain = Fight(kFights[2]);
  const nlohmann::json armedDodging = Fight(kFights[3]);
  EXPECT_LT(armedDodging["combat"]["hitsTaken"].get<int>(),
            armedPlain["combat"]["hitsTaken"].get<int>());
  EXPECT_GT(armedDodging["player"]["health"].get<int>(), armedPlain["player"]["health"].get<int>());
}

}  // namespace
}  // namespace app
