/*
 * Checks how the player's progress is loaded, changed and written back. A test seeds the stored
 * keys first and then builds the scene, because loading happens during the build; after that it
 * calls the user data and compares its members, its events and the stored keys. Where a value has
 * to outlast the session, the scene is restarted and the members are read again. Parameterised
 * suites run the same path over experience awards and over stored values outside their normal
 * range.
 */
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "game/foundation/save/save_keys.h"
#include "game/liveops/days_and_sessions_counter.h"
#include "game/liveops/remote_config_control.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

class SaveDataTest : public FoundationFixture {};

TEST_F(SaveDataTest, FreshStartWritesTheKeysItOwnsAndReadsDefaults) {
  BuildScene();
  EXPECT_EQ(Prefs::GetInt(world(), "Skeeter Home-made", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "Converted", 0), 1);
  for (int i = 0; i < 6; ++i) {
    // The first three of six skill slots and the first two of four gadget slots start open. The
    // skill slots are also checked as stored keys.
    EXPECT_EQ(Prefs::GetInt(world(), keys::SkillSlot(i), 0), i < 3 ? 1 : 0) << i;
    EXPECT_EQ(user->skillSlotUnlocked[static_cast<std::size_t>(i)], i < 3) << i;
  }
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(user->gadgetSlotUnlocked[static_cast<std::size_t>(i)], i < 2);
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(user->exp(), 0);
  EXPECT_EQ(user->level(), 1);
  EXPECT_EQ(user->energy(), 100);
  EXPECT_EQ(user->energyCell(), 0);
  EXPECT_EQ(user->techPart(), 0);
  // Energy is free by default, so the tests that really spend it must switch this off after the
  // build.
  EXPECT_TRUE(user->noEnergyCost);
  EXPECT_EQ(user->equipedSkills.size(), 6u);
  EXPECT_EQ(user->equipedGadget.size(), 4u);
}

TEST_F(SaveDataTest, CashAndTechPartsRefuseNegativesAndShortfalls) {
  BuildScene();
  std::vector<int> raised;
  user->cashUpdate += [&](int cash) { raised.push_back(cash); };
  // Zero is a valid amount: it succeeds, raises the event and creates the key, unlike -1 below,
  // which is refused.
  EXPECT_TRUE(user->AddCash(0));
  EXPECT_EQ(raised, std::vector<int>{0});
  EXPECT_TRUE(Prefs::HasKey(world(), "Cash"));
  EXPECT_FALSE(user->AddCash(-1));
  EXPECT_TRUE(user->AddCash(50));
  // Spending the exact balance is allowed and leaves 0; one more is a shortfall.
  EXPECT_TRUE(user->ConsumeCash(50));
  EXPECT_EQ(user->cash(), 0);
  EXPECT_FALSE(user->ConsumeCash(1));
  // Three entries for five calls: the two refused ones raised nothing.
  EXPECT_EQ(raised, (std::vector<int>{0, 50, 0}));

  EXPECT_TRUE(user->AddTechPart(5));
  EXPECT_FALSE(user->ConsumeTechPart(6));
  EXPECT_EQ(Prefs::GetInt(world(), "TechPart", -1), 5);
}

TEST_F(SaveDataTest, ANegativeGrantOrChargeIsRefusedWithAnError) {
  BuildScene();
  // Non-zero balances make a slip visible: a charge of -5 that went through would turn 40 into 45,
  // and a grant of -5 would turn it into 35.
  EXPECT_TRUE(user->AddCash(40));
  EXPECT_TRUE(user->AddTechPart(40));
  struct Case {
    const char* name;
    bool (UserData::*call)(int);
  };
  const Case cases[] = {{"AddCash", &UserData::AddCash},
                        {"ConsumeCash", &UserData::ConsumeCash},
                        {"AddTechPart", &UserData::AddTechPart},
                        {"ConsumeTechPart", &UserData::ConsumeTechPart}};
  // Called through a local: g++ 12's undefined-behaviour checks misread the fixture's `this` when
  // a member function pointer is applied to a fixture member directly (`(user->*call)()`).
  UserData& save = *user;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each call, so the error count of 1 belongs to this call alone.
    log().Clear();
    EXPECT_FALSE((save.*c.call)(-5));
    EXPECT_TRUE(
        log().Contains(std::string("UserData.") + c.name + ": refused the negative amount -5"));
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 1u);
  }
  EXPECT_EQ(user->cash(), 40);
  EXPECT_EQ(user->techPart(), 40);
}

TEST_F(SaveDataTest, BalancesSaturateInsteadOfWrapping) {
  BuildScene();
  const int max = std::numeric_limits<int>::max();
  EXPECT_TRUE(user->AddCash(max - 1));
  // max - 1 + 10 does not fit in an int, and signed overflow is undefined in C++. The balance has
  // to be clamped before the sum is formed, and the call still reports success.
  EXPECT_TRUE(user->AddCash(10));
  EXPECT_EQ(user->cash(), max);
  EXPECT_TRUE(user->AddTechPart(max));
  EXPECT_TRUE(user->AddTechPart(max));
  EXPECT_EQ(user->techPart(), max);
}

// One award: the stored state before it, the multiplier, and the state and event expected after
// it. The raised amount is the award after the multiplier, without deductions for levels gained.
struct ExpCase {
  int startLevel;
  int startExp;
  int award;
  float multiplier;
  int level;
  int exp;
  int raisedAmount;  // -1: nothing raised
};

class LevellingTest : public FoundationFixture, public ::testing::WithParamInterface<ExpCase> {};

// A level's cost is the table row with its own number, so level 1 costs 100 and level 2 costs 200.
// From level 1 an award of 400 pays 100 and then 200, which leaves level 3 with 100. At the top
// level the rest is dropped: 1000 from level 3 pays 300 and the remaining 700 vanish. Fractions
// are cut, so 1 x 1.5 counts as 1.
TEST_P(LevellingTest, LevelsOverTheTableWithCarryOver) {
  const ExpCase& c = GetParam();
  // Seeded before the build, which is when the level and experience are read.
  Prefs::SetInt(world(), "Level", c.startLevel);
  Prefs::SetInt(world(), "Exp", c.startExp);
  BuildScene();
  user->expMultiplier = c.multiplier;
  int raised = -1;
  int raisedLevel = 0;
  user->expUpdate += [&](int, int level, int amount) {
    raised = amount;
    raisedLevel = level;
  };
  user->AddExp(c.award);
  EXPECT_EQ(user->level(), c.level);
  EXPECT_EQ(user->exp(), c.exp);
  EXPECT_EQ(raised, c.raisedAmount);
  // An award at the top level raises nothing, so there is no event level to compare.
  if (raised >= 0) {
    EXPECT_EQ(raisedLevel, c.level);
    EXPECT_EQ(Prefs::GetInt(world(), "Level", 0), c.level);
    EXPECT_EQ(Prefs::GetInt(world(), "Exp", -1), c.exp);
  }
}

// Table [0, 100, 200, 300]: the top level is 4.
INSTANTIATE_TEST_SUITE_P(
    Table, LevellingTest,
    ::testing::Values(ExpCase{1, 90, 50, 1, 2, 40, 50}, ExpCase{1, 0, 400, 1, 3, 100, 400},
                      ExpCase{3, 0, 300, 1, 4, 0, 300}, ExpCase{3, 0, 1000, 1, 4, 0, 1000},
                      ExpCase{4, 0, 50, 1, 4, 0, -1}, ExpCase{1, 0, 10, 1.5f, 1, 15, 15},
                      ExpCase{1, 0, 1, 1.5f, 1, 1, 1},
                      // 150 x 1.5 = 225: 100 for level 1, 125 carried once.
                      ExpCase{1, 0, 150, 1.5f, 2, 125, 225}));

TEST_F(SaveDataTest, ExpBoostEndsOnceItsGameTimeRunsOut) {
  BuildScene();
  user->BoostEXP(1.5f, 1.0f);
  // The two steps straddle the limit: 0.9 s is inside the 1 s boost and 1.1 s is past it.
  StepSeconds(0.9f);
  EXPECT_TRUE(user->isBoostingExp);
  EXPECT_FLOAT_EQ(user->expMultiplier, 1.5f);
  StepSeconds(0.2f);
  EXPECT_FALSE(user->isBoostingExp);
  EXPECT_FLOAT_EQ(user->expMultiplier, 1.0f);
}

TEST_F(SaveDataTest, WaivedEnergyTouchesNothing) {
  BuildScene();
  EXPECT_TRUE(user->ConsumeEnergy(1000));
  EXPECT_EQ(user->energy(), 100);
  // The missing key shows that neither the load nor the waived charge wrote the energy.
  EXPECT_FALSE(Prefs::HasKey(world(), "Energy"));
}

TEST_F(SaveDataTest, EnergyRunsOutThenOpensThePanel) {
  Prefs::SetInt(world(), "Energy", 1);
  BuildScene();
  user->noEnergyCost = false;
  EXPECT_TRUE(user->ConsumeEnergy(1));
  EXPECT_EQ(user->energy(), 0);
  // Reaching 0 does not open the panel. It opens when a charge is refused, as the next call shows.
  EXPECT_FALSE(runoutPanel->activeSelf());
  EXPECT_FALSE(user->ConsumeEnergy(1));
  EXPECT_TRUE(runoutPanel->activeSelf());
  EXPECT_EQ(Prefs::GetInt(world(), "Energy", -1), 0);
}

TEST_F(SaveDataTest, CellRefillFromAddEnergySurvivesARestart) {
  Prefs::SetInt(world(), "Energy", 0);
  BuildScene();
  player->spawned = true;
  player->skin = &Asset<Skin>("StealthSkin");  // energy bonus 20
  // Adds a cell, not an energy point. With energy at 0 the cell is used at once, which fills
  // energy to 100 + 20 and leaves no cell.
  user->AddEnergy(1);
  EXPECT_EQ(user->energy(), 120);
  EXPECT_EQ(user->energyCell(), 0);
  EXPECT_EQ(cellEffect->shownText(), "+1");
  Restart();
  EXPECT_EQ(user->energy(), 120);
  EXPECT_EQ(user->energyCell(), 0);
}

TEST_F(SaveDataTest, CellUsedBySpendingStaysUsedAfterARestart) {
  Prefs::SetInt(world(), "Energy", 5);
  BuildScene();
  // Energy is 5, not 0, so both cells are kept for the charges below.
  user->AddEnergy(2);
  user->noEnergyCost = false;
  EXPECT_TRUE(user->ConsumeEnergy(5));  // spent exactly: a cell refills
  EXPECT_EQ(user->energy(), 100);
  EXPECT_EQ(user->energyCell(), 1);
  EXPECT_TRUE(user->ConsumeEnergy(101));  // short: another cell, energy 100 - 101 + 100
  EXPECT_EQ(user->energy(), 99);
  EXPECT_EQ(user->energyCell(), 0);
  Restart();
  EXPECT_EQ(user->energy(), 99);
  EXPECT_EQ(user->energyCell(), 0);
}

TEST_F(SaveDataTest, CellsStopAtTheCapAndShowMax) {
  BuildScene();
  user->AddEnergy(2);
  user->AddEnergy(3);
  EXPECT_EQ(user->energyCell(), 3);
  // 2 + 3 would be 5, but the cap is 3 and the effect shows the limit in place of an amount.
  // Energy is full here, so no cell is used up.
  EXPECT_EQ(cellEffect->shownText(), "MAX");
  EXPECT_TRUE(cellEffect->gameObject().activeSelf());
}

TEST_F(SaveDataTest, FullEnergyWithoutAPlayerHasNoBonus) {
  BuildScene();
  // Before the player has spawned there is no skin to ask, so the full amount is the plain 100.
  EXPECT_EQ(user->FullEnergy(), 100);
  player->spawned = true;
  player->skin = &Asset<Skin>("StealthSkin");
  EXPECT_EQ(user->FullEnergy(), 120);
}

TEST_F(SaveDataTest, AnEarlierSaveIsConvertedOnce) {
  Prefs::SetInt(world(), "sessions", 3);  // read by the counter only; here the save data sees none
  Prefs::SetInt(world(), "SlamSkill", 1);
  Prefs::SetInt(world(), "SlamSkill_equiped", 2);
  Prefs::SetInt(world(), "DroneGadget", 1);
  Prefs::SetInt(world(), "DroneGadget_equiped", 1);
  Prefs::SetInt(world(), "BlastGadget_blueprint", 1);  // not read by the conversion
  Prefs::SetInt(world(), "Cash", 999);
  Prefs::SetInt(world(), "Level", 3);
  Prefs::SetInt(world(), "EnergyCell", 2);
  Prefs::SetInt(world(), "TechPart", 40);
  Prefs::SetInt(world(), "Energy", 7);
  BuildScene();
  // Called directly on top of the load the build has already done from the same keys. The
  // one-element lists below therefore also show that converting replaces entries and does not
  // append to them.
  user->LoadDataOldPlayer();
  Gadget& drone = Asset<Gadget>("DroneGadget");
  EXPECT_EQ(user->unlockedSkills, std::vector<Skill*>{&Asset<Skill>("SlamSkill")});
  EXPECT_EQ(user->equipedSkills[2], &Asset<Skill>("SlamSkill"));
  // The drone's own blueprint key was never stored, so owning the gadget is enough to gain its
  // blueprint.
  EXPECT_EQ(user->gadgetBlueprint, std::vector<Gadget*>{&drone});
  EXPECT_EQ(user->unlockedGadget, std::vector<Gadget*>{&drone});
  EXPECT_EQ(user->equipedGadget[1], &drone);
  EXPECT_EQ(drone.level(), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "Drone", 0), 1);
  // The default of -1 separates a stored 0 from a key that is missing, which matters for Exp
  // because the test never sets it.
  for (const char* key : {"Cash", "Exp", "EnergyCell", "TechPart"}) {
    EXPECT_EQ(Prefs::GetInt(world(), key, -1), 0) << key;
  }
  EXPECT_EQ(Prefs::GetInt(world(), "Level", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "Energy", 0), 100);
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(user->level(), 1);
}

TEST_F(SaveDataTest, StartConvertsOnlyAReturningUnconvertedPlayer) {
  Prefs::SetInt(world(), "sessions", 1);  // the counter makes it 2: played before
  Prefs::SetInt(world(), "Cash", 999);
  // The counter has to run before the scene is built, because the start looks at the session count
  // to decide whether to convert.
  CreateObject("Counter").AddComponent<DaysAndSessionsCounter>();
  Step();
  BuildScene();
  EXPECT_EQ(user->cash(), 0);
  EXPECT_EQ(Prefs::GetInt(world(), "Converted", 0), 1);
  user->AddCash(5);
  Restart();  // converted now: loads
  EXPECT_EQ(user->cash(), 5);
}

TEST_F(SaveDataTest, RemoteBinHidesTheEnergyWidget) {
  Prefs::SetInt(world(), "bin", 0);
  CreateObject("Remote").AddComponent<RemoteConfigControl>();
  StepSeconds(1);  // the cache is read once the services' check has answered
  BuildScene();
  EXPECT_TRUE(energyWidget->activeSelf());
  Restart();
  EXPECT_TRUE(energyWidget->activeSelf());
  Prefs::SetInt(world(), "bin", 1);
  // The control works from values it has already read, so changing the stored key is not enough;
  // they are read again before the restart.
  RemoteConfigControl::instance(world())->LoadCachedValues();
  Restart();
  EXPECT_FALSE(energyWidget->activeSelf());
}

TEST_F(SaveDataTest, ASecondLoadDoesNotDoubleTheLists) {
  Prefs::SetInt(world(), "SlamSkill", 1);
  Prefs::SetInt(world(), "DroneGadget", 1);
  Prefs::SetInt(world(), "DroneGadget_blueprint", 1);
  BuildScene();
  user->LoadData();
  EXPECT_EQ(user->unlockedSkills.size(), 1u);
  EXPECT_EQ(user->unlockedGadget.size(), 1u);
  EXPECT_EQ(user->gadgetBlueprint.size(), 1u);
}

// One stored key and a value outside the range the game accepts for it.
struct BadValue {
  const char* key;
  int value;
};

class BadStoredValueTest : public FoundationFixture,
                           public ::testing::WithParamInterface<BadValue> {};

// Each value would index past a list or the level table; it reads as the key's default.
TEST_P(BadStoredValueTest, ReadsAsTheDefault) {
  // Both items are owned, so their equipped slots and the gadget's level are really read when the
  // bad value belongs to one of them.
  Prefs::SetInt(world(), "SlamSkill", 1);
  Prefs::SetInt(world(), "DroneGadget", 1);
  Prefs::SetInt(world(), GetParam().key, GetParam().value);
  BuildScene();
  EXPECT_EQ(user->level(), 1);
  EXPECT_EQ(user->cash(), 0);
  for (Skill* s : user->equipedSkills) EXPECT_EQ(s, nullptr);
  for (Gadget* g : user->equipedGadget) EXPECT_EQ(g, nullptr);
  EXPECT_EQ(Asset<Gadget>("DroneGadget").level(), 0);
  user->AddExp(10);  // must not reach past the table
  EXPECT_EQ(user->exp(), 10);
}

// Six skill slots are numbered 0 to 5 and four gadget slots 0 to 3, so 6 and 4 are the first
// numbers past the end.
INSTANTIATE_TEST_SUITE_P(Keys, BadStoredValueTest,
                         ::testing::Values(BadValue{"SlamSkill_equiped", 6},
                                           BadValue{"SlamSkill_equiped", -2},
                                           BadValue{"DroneGadget_equiped", 4}, BadValue{"Drone", 6},
                                           BadValue{"Drone", -1}, BadValue{"Cash", -50}));

// A stored level or cell count outside what the game writes survives the load untouched, with one
// warning; the level table is still never read outside its rows.
struct KeptValue {
  // Either the level or the energy cell count; the test picks the member to compare by this text.
  const char* key;
  int stored;
  int levelAfterAward;
  int expAfterAward;
};

class KeptStoredValueTest : public FoundationFixture,
                            public ::testing::WithParamInterface<KeptValue> {};

TEST_P(KeptStoredValueTest, LoadKeepsItAndWarnsOnce) {
  const KeptValue& c = GetParam();
  Prefs::SetInt(world(), c.key, c.stored);
  BuildScene();
  // No case stores 12345, so a key deleted by the load would fail here.
  EXPECT_EQ(Prefs::GetInt(world(), c.key, 12345), c.stored);
  // Wrapping the literal in a string compares the characters; two plain pointers would compare
  // addresses.
  EXPECT_EQ(c.key == std::string("Level") ? user->level() : user->energyCell(), c.stored);
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 1);
  EXPECT_TRUE(log().Contains(c.key));
  user->AddExp(10);
  EXPECT_EQ(user->level(), c.levelAfterAward);
  EXPECT_EQ(user->exp(), c.expAfterAward);
  // Still one: the award works with the odd level without warning again.
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 1);
}

// Table [0, 100, 200, 300]: below it the first row is read (0 exp levels up at once), above it
// no experience counts. The cell cap is 3.
INSTANTIATE_TEST_SUITE_P(Keys, KeptStoredValueTest,
                         ::testing::Values(KeptValue{"Level", 99, 99, 0},
                                           KeptValue{"Level", 0, 1, 10},
                                           KeptValue{"Level", -3, 1, 10},
                                           KeptValue{"EnergyCell", 7, 1, 10}));

// With two models the valid choices are 0 and 1, so 5 and -1 both fall back to 0. The lookup is
// static and needs no scene.
TEST_F(SaveDataTest, StoredHeroOutsideTheModelsReadsAsModelZero) {
  Prefs::SetInt(world(), "SelectedHero", 5);
  EXPECT_EQ(UserData::StoredSelectedHero(world(), 2), 0);
  Prefs::SetInt(world(), "SelectedHero", 1);
  EXPECT_EQ(UserData::StoredSelectedHero(world(), 2), 1);
  Prefs::SetInt(world(), "SelectedHero", -1);
  EXPECT_EQ(UserData::StoredSelectedHero(world(), 2), 0);
}

TEST_F(SaveDataTest, SettingTogglesRaiseAndStayInMemory) {
  BuildScene();
  int raised = 0;
  user->settingUpdate += [&](UserData& u) {
    EXPECT_EQ(&u, user);
    ++raised;
  };
  user->SetMusic(false);
  user->SetSFX(false);
  user->SetVibrate(false);
  // The arguments say whether a setting is on while the members say it is off, so passing false
  // sets all three flags.
  EXPECT_TRUE(user->musicMute && user->sfxMute && user->vibrateOff);
  EXPECT_EQ(raised, 3);
}

}  // namespace
}  // namespace game::test
