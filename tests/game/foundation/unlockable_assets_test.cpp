/*
 * Checks that gadgets, skins and skills keep their progress in Prefs while their run-time values
 * sit on the shared asset object. Many tests write a key, call Init or InitSkin and read the
 * values derived from it; others upgrade, add cards or run a cooldown down and then look at the
 * asset and its keys. Gadget recharging is a table of cases run through one parameterised test.
 * The last test uses a world of its own and loads copies of the shipped assets, to check the data
 * rather than the code.
 */
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/prefs/prefs.h"
#include "tests/game/foundation/foundation_fixture.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

using eng::Prefs;

class UnlockableAssetsTest : public FoundationFixture {};

TEST_F(UnlockableAssetsTest, StoredLevelLoadsItsRow) {
  Gadget& drone = Asset<Gadget>("DroneGadget");  // row i: cooldown 10 - i, charges i + 1
  Prefs::SetInt(world(), "Drone", 2);
  drone.Init(world());
  EXPECT_EQ(drone.level(), 2);
  // Level 2 reads row 1, since rows count from 0: cooldown 10 - 1 = 9 and 1 + 1 = 2 charges. Init
  // also fills the current charge to the row's number.
  EXPECT_FLOAT_EQ(drone.coolDown, 9);
  EXPECT_EQ(drone.charges, 2);
  EXPECT_FLOAT_EQ(drone.currentCharge(), 2);
  // Level 0 means not owned and has no row, so Init must set values of its own: no charges and
  // kNoRecharge.
  Prefs::SetInt(world(), "Drone", 0);
  drone.Init(world());
  EXPECT_EQ(drone.charges, 0);
  EXPECT_FLOAT_EQ(drone.coolDown, Gadget::kNoRecharge);
}

TEST_F(UnlockableAssetsTest, GadgetWithoutARowPerLevelIsADataError) {
  try {
    // The load itself has to throw, so a short level list is found before any level is looked up
    // in it. The message must name the asset for whoever edits the data.
    eng::Assets::Load<Gadget>(world(), "BrokenGadget");
    FAIL() << "loaded";
  } catch (const eng::DataError& e) {
    EXPECT_NE(std::string(e.what()).find("BrokenGadget"), std::string::npos) << e.what();
  }
}

TEST_F(UnlockableAssetsTest, UpgradeStopsAtTheTopLevel) {
  BuildScene();
  Gadget& drone = Asset<Gadget>("DroneGadget");
  int raised = 0;
  hub->onPlayerUpgradeGadget += [&](const Gadget&) { ++raised; };
  // Seven calls from level 0 with a top level of 5: the last two change nothing and raise no
  // event. The gadget is also listed as unlocked just once, however many upgrades follow.
  for (int i = 0; i < 7; ++i) drone.UpgradeGadget(world());
  EXPECT_EQ(drone.level(), 5);
  EXPECT_EQ(raised, 5);
  EXPECT_EQ(Prefs::GetInt(world(), "Drone", 0), 5);
  EXPECT_EQ(user->unlockedGadget.size(), 1u);
}

struct CooldownCase {
  float cooldown;
  float frame;
  float charge;   // before, of 3
  float divisor;  // the worn skin's bonus; 0: no player
  float cooldownAfter;
  float chargeAfter;
};

class GadgetCooldownTest : public FoundationFixture,
                           public ::testing::WithParamInterface<CooldownCase> {};

// A 1 s frame ends a cooldown of 0.5 s, adds one charge and starts again at the full 8 s, or 8 / 2
// = 4 s with the stealth skin; the extra half second is not carried over. On reaching 3 charges
// the cooldown rests at 0. A cooldown of exactly 1 s counts as over, while one of 2 s just drops
// to 1.
TEST_P(GadgetCooldownTest, RechargesOneChargeAtATime) {
  const CooldownCase& c = GetParam();
  BuildScene();
  // A divisor of 0 leaves the player unspawned, which must act like no bonus at all.
  if (c.divisor > 0) {
    player->spawned = true;
    player->skin = &Asset<Skin>(c.divisor == 2 ? "StealthSkin" : "ClassicSkin");
  }
  Gadget& drone = Asset<Gadget>("DroneGadget");
  Prefs::SetInt(world(), "Drone", 3);  // cooldown 8, 3 charges
  drone.Init(world());
  // Init has filled all 3 charges, so the spare ones are spent here one by one: two calls to get
  // down to 1, none for 3.
  for (float used = 3; used > c.charge; used -= 1) drone.DecreaseCharge(1);
  drone.SetCurrentCooldown(c.cooldown);
  drone.DecreseCooldown(world(), c.frame);
  EXPECT_FLOAT_EQ(drone.currentCooldown(), c.cooldownAfter);
  EXPECT_FLOAT_EQ(drone.currentCharge(), c.chargeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GadgetCooldownTest,
    ::testing::Values(CooldownCase{0.5f, 1, 1, 0, 8, 2}, CooldownCase{0.5f, 1, 1, 2, 4, 2},
                      CooldownCase{0.5f, 1, 2, 1, 0, 3}, CooldownCase{0.5f, 1, 3, 1, 0, 3},
                      CooldownCase{1, 1, 1, 1, 8, 2}, CooldownCase{2, 1, 1, 1, 1, 1}));

TEST_F(UnlockableAssetsTest, SkinCardsAndEarlierUnlockKey) {
  Skin& stealth = Asset<Skin>("StealthSkin");
  EXPECT_EQ(stealth.AddCard(world(), 8), 0);
  // The skin needs 10 cards, so 8 + 5 = 13 stops at 10 and the 3 left over are returned for the
  // caller to use.
  EXPECT_EQ(stealth.AddCard(world(), 5), 3);
  EXPECT_EQ(stealth.currentCard(), 10);
  Prefs::DeleteAll(world());
  // Only the earlier key is present. InitSkin accepts it as an unlock and writes the full 10 cards
  // under the present card key.
  Prefs::SetInt(world(), "OldStealth", 1);
  stealth.InitSkin(world());
  EXPECT_TRUE(stealth.IsUnlocked());
  EXPECT_EQ(stealth.currentCard(), 10);
  EXPECT_EQ(Prefs::GetInt(world(), "Stealth_Card", 0), 10);
}

TEST_F(UnlockableAssetsTest, StoredCardsBeyondTheCapAreKeptAndCountAsSurplus) {
  Skin& stealth = Asset<Skin>("StealthSkin");
  Prefs::SetInt(world(), "Stealth_Card", 14);
  stealth.InitSkin(world());
  EXPECT_EQ(stealth.currentCard(), 14);
  EXPECT_EQ(Prefs::GetInt(world(), "Stealth_Card", 0), 14);
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 1);
  // Loading keeps the 14 cards with one warning, and the next AddCard settles them: 14 + 1 = 15
  // leaves 10 on the skin and returns 5.
  EXPECT_EQ(stealth.AddCard(world(), 1), 5);
  EXPECT_EQ(stealth.currentCard(), 10);
}

TEST_F(UnlockableAssetsTest, PaidSkinUnlockShortOfCardsStaysLocked) {
  Skin& classic = Asset<Skin>("ClassicSkin");
  classic.AddCard(world(), 3);
  classic.UnlockSkin(world(), false);
  EXPECT_FALSE(classic.IsUnlocked());
  EXPECT_FALSE(Prefs::HasKey(world(), "Classic"));
}

TEST_F(UnlockableAssetsTest, SkillCooldownNeverBelowZero) {
  Skill& slam = Asset<Skill>("SlamSkill");
  slam.currentCooldown = 0.3f;
  slam.DecreseCooldown(1);
  EXPECT_FLOAT_EQ(slam.currentCooldown, 0);
}

TEST_F(UnlockableAssetsTest, RunTimeStateOutlivesTheScene) {
  BuildScene();
  Gadget& drone = Asset<Gadget>("DroneGadget");
  drone.UpgradeGadget(world());
  drone.SetCurrentCooldown(4);
  Restart();
  // The same asset object is handed out after the restart, with its level and cooldown intact.
  // Code must not count on a new scene to reset them.
  EXPECT_EQ(&Asset<Gadget>("DroneGadget"), &drone);
  EXPECT_EQ(drone.level(), 1);
  EXPECT_FLOAT_EQ(drone.currentCooldown(), 4);
}

TEST(GameDataTest, ShippedAssetsLoadAndEveryGadgetHasFiveRows) {
  // The foundation's own shipped assets; the rest of the data names types of higher layers,
  // which the whole-project data lint covers.
  eng::World world;  // the assets go into its data set
  eng::test::TempDataDir data;
  const std::filesystem::path shipped =
      std::filesystem::path(SF_TEST_DATA_DIR) / "assets/foundation";
  // Copies the files directly inside the folder, keeping the relative path, so that the temporary
  // data directory holds these assets and nothing else.
  for (const auto& entry : std::filesystem::directory_iterator(shipped)) {
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    data.Write("assets/foundation/" + entry.path().filename().string(), text.str());
  }
  eng::Assets::SetDataDir(world, data.path());
  const auto gadgets = eng::Assets::LoadAll<Gadget>(world);
  EXPECT_GE(gadgets.size(), 4u);
  for (const Gadget* g : gadgets) EXPECT_EQ(g->levelConfigList.size(), 5u) << g->name();
  EXPECT_GE(eng::Assets::LoadAll<Skill>(world).size(), 4u);
  EXPECT_GE(eng::Assets::LoadAll<Skin>(world).size(), 2u);
  const auto tables = eng::Assets::LoadAll<LevelExpConfig>(world);
  // Stops the test here if the count is wrong, because the loop below reads the first table.
  ASSERT_EQ(tables.size(), 1u);
  // Starts at 2 and so compares entries from 1 upwards; entry 0 is left out of the rising order.
  for (std::size_t i = 2; i < tables[0]->levelExp.size(); ++i) {
    EXPECT_GT(tables[0]->levelExp[i], tables[0]->levelExp[i - 1]) << i;
  }
  for (const char* kind :
       {"Game.CashItem", "Game.ExpItem", "Game.TechPartItem", "Game.HealthItem", "Game.GadgetItem",
        "Game.SkillItem", "Game.SkinItem", "Game.BundleItem"}) {
    EXPECT_FALSE(eng::Assets::LoadAll(world, *eng::TypeRegistry::Find(kind)).empty()) << kind;
  }
}

}  // namespace
}  // namespace game::test
