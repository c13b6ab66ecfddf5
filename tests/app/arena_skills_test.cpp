// Every skill and every gadget through the program once, against the arena's group of thugs:
// the save owns and equips them, the scripted hands pick each on its HUD wheel and fire it, and
// the report's list of entered states shows each move's state began.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/run.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_store.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Slot order is the script's: gadget slots 0-3, skill slots 0-3.
const std::vector<std::string> kGadgets = {"GadgetWingGear", "GadgetWebBomb", "GadgetShockBlast",
                                           "GadgetDrone"};
const std::vector<std::string> kGadgetLevelKeys = {"Wing Gear", "Web Bomb", "Shock Blast", "Drone"};
const std::vector<std::string> kSkills = {"SkillWebSlam", "SkillUltimateStrike", "SkillMegaBlast",
                                          "SkillSlingshot"};

class ArenaSkillsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/sf-skills-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Owned, equipped, every slot open and each gadget researched to its first level.
  void PrepareSave(bool equip) {
    std::unique_ptr<eng::PrefStore> store = eng::PrefStore::Open(dir_ / "save");
    ASSERT_TRUE(store);
    for (int i = 0; i < 6; ++i) store->SetInt("unlockedSkillSlot_" + std::to_string(i), 1);
    for (int i = 0; i < 4; ++i) store->SetInt("unlockedGadgetSlot_" + std::to_string(i), 1);
    for (std::size_t i = 0; i < kSkills.size(); ++i) {
      store->SetInt(kSkills[i], 1);
      if (equip) store->SetInt(kSkills[i] + "_equiped", static_cast<int>(i));
    }
    for (std::size_t i = 0; i < kGadgets.size(); ++i) {
      store->SetInt(kGadgets[i], 1);
      store->SetInt(kGadgetLevelKeys[i], 1);
      if (equip) store->SetInt(kGadgets[i] + "_equiped", static_cast<int>(i));
    }
    ASSERT_TRUE(store->Save());
  }

  nlohmann::json Play() {
    const std::vector<std::string> args = {
        "--headless", "--dev",
        "--save-dir", (dir_ / "save").string(),
        "--data-dir", SF_TEST_DATA_DIR,
        "--scene",    "arena",
        "--seconds",  "70",
        "--report",   (dir_ / "r.json").string(),
        "--script",   std::string(SF_TEST_SOURCE_DIR) + "/tests/app/scripts/arena_skills.txt"};
    EXPECT_EQ(app::Run(args), 0);
    std::ifstream in(dir_ / "r.json");
    return nlohmann::json::parse(in);
  }

  static int TimesEntered(const nlohmann::json& report, const std::string& type) {
    for (const auto& entry : report["statesEntered"]) {
      if (entry["type"] == type) return entry["times"].get<int>();
    }
    return 0;
  }

  fs::path dir_;
};

const std::vector<std::string> kMoveStates = {
    "Game.FightingDroneState", "Game.WebShoot",       "Game.ShockBlast",
    "Game.GlideSwitcher",      "Game.SpecialAttack",  "Game.SlingShot",
    "Game.UltimateAttack",     "Game.ZavozMegaBlast", "Game.ThrowSpin"};

TEST_F(ArenaSkillsTest, EverySkillAndGadgetIsPickedOnItsWheelAndFired) {
  PrepareSave(true);
  eng::LogCapture log;
  const nlohmann::json r = Play();
  EXPECT_EQ(r["activeScene"], "arena");
  EXPECT_EQ(r["errors"], 0);
  // Every scripted press found its control: a wheel that stayed shut would hide its slots.
  EXPECT_FALSE(log.Contains("cannot be tapped"));
  ASSERT_TRUE(r.contains("statesEntered")) << "the run report lists no entered states";
  SCOPED_TRACE(r["statesEntered"].dump());
  for (const std::string& type : kMoveStates) {
    SCOPED_TRACE(type);
    EXPECT_GE(TimesEntered(r, type), 1);
  }
  // A spent charge and a started cooldown refuse the taps that follow each pick.
  for (const std::string& type : kMoveStates) {
    if (type == "Game.ThrowSpin") continue;  // a developer key: nothing gates it
    SCOPED_TRACE(type);
    EXPECT_EQ(TimesEntered(r, type), 1);
  }
  // The drone's healing and the pins and stuns keep him standing to the end.
  ASSERT_TRUE(r.contains("player"));
  EXPECT_TRUE(r["player"]["alive"].get<bool>());
  EXPECT_GT(r["gameSeconds"].get<double>(), 30.0);
}

// The same hands with nothing equipped: the wheels' slots are empty, and no move begins.
TEST_F(ArenaSkillsTest, NothingEquippedFiresNothing) {
  PrepareSave(false);
  eng::LogCapture log;
  const nlohmann::json r = Play();
  ASSERT_TRUE(r.contains("statesEntered"));
  SCOPED_TRACE(r["statesEntered"].dump());
  for (const std::string& type : kMoveStates) {
    if (type == "Game.ThrowSpin") continue;  // a developer key, owned by nobody
    SCOPED_TRACE(type);
    EXPECT_EQ(TimesEntered(r, type), 0);
  }
}

}  // namespace
}  // namespace app
