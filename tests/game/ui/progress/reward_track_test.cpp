// The level reward track: rows unlocked by the player's level, each side claimed once, the badge,
// the preview beside the track, and the EXP figure up to the top level.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/data/assets.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/items/currency_items.h"
#include "game/foundation/items/unlock_items.h"
#include "game/liveops/iaa_controller.h"
#include "game/ui/item.h"
#include "game/ui/progress/progress_badges.h"
#include "game/ui/progress/progress_bar.h"
#include "game/ui/progress/progress_level.h"
#include "game/ui/progress/progress_level_config.h"
#include "game/ui/progress/progress_manager.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Opens the shipped progress screen over short tracks made in the test, or over the shipped one,
// and checks rows, badge, preview and EXP figure. Row makes the configs and keeps them in the
// fixture, Open hands them to the screen and lets it build, and ReachLevel raises the user's level
// to unlock rows. Claims are checked by the user's cash, by which buttons and marks show, and by
// the stored preferences. The fake ad service decides whether a rewarded claim is earned.
class RewardTrackTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    quarlo::IAdService::Register(world(), &ads);
    CreateObject("Ads").AddComponent<IAAController>();
  }

  // The shipped screen over the given track (the shipped one when empty), open and built.
  ProgressManager& Open(std::vector<ProgressLevelConfig*> track = {}) {
    eng::GameObject& screen = Panel("ProgressTab");
    ProgressManager& m = *screen.GetComponent<ProgressManager>();
    // The track goes in before the screen is activated and stepped, because the rows in m.levels
    // are built from it.
    if (!track.empty()) m.progressLevels = std::move(track);
    m.gameObject().SetActive(true);
    StepSeconds(0.2f);
    return m;
  }
  // A row of cash rewards: free and rewarded amounts (0: an empty side).
  ProgressLevelConfig& Row(const std::string& id, int freeCash, int paidCash) {
    // The vector holds pointers, so the reference returned here stays valid when later rows make
    // the vector grow. The same goes for the cash items, which the configs refer to by address.
    auto& row = *rows.emplace_back(std::make_unique<ProgressLevelConfig>());
    row.levelID = id;
    for (auto [amount, list] :
         {std::pair{freeCash, &row.freeItem}, std::pair{paidCash, &row.rewardedAdsItem}}) {
      if (amount == 0) continue;
      auto& cash = *cashItems.emplace_back(std::make_unique<CashItem>());
      cash.amount = amount;
      list->push_back(&cash);
    }
    return row;
  }
  // An unset reference counts as not shown. Only the object's own flag is read, so a hidden parent
  // makes no difference.
  static bool Shown(const eng::Ref<eng::GameObject>& o) { return o && o->activeSelf(); }
  // Gives exactly the EXP missing for one level on each pass. The table is indexed by the current
  // level: with {0, 100, 200}, a level 1 user holding 30 EXP gets 100 - 30 = 70. A user already at
  // the level gets nothing, and the level asked for must be within the table.
  void ReachLevel(int level) {
    while (user->level() < level) {
      const int needed = user->levelExpConfig->levelExp[static_cast<std::size_t>(user->level())];
      user->AddExp(needed - user->exp(), true, false);
    }
    Step();
  }

  FakeAds ads;
  std::vector<std::unique_ptr<ProgressLevelConfig>> rows;
  std::vector<std::unique_ptr<CashItem>> cashItems;
};

TEST_F(RewardTrackTest, RowsUnlockWithTheLevelAndEachSidePaysOnce) {
  ProgressManager& m =
      Open({&Row("A", 100, 1000), &Row("B", 200, 2000), &Row("C", 300, 0), &Row("D", 400, 4000)});
  ASSERT_EQ(m.levels.size(), 4u);
  struct Unlocks {
    int level;
    std::vector<bool> unlocked;
  };
  // The user's level can only be raised here, so the lower case comes first. Row i opens at level
  // i + 1: level 1 opens row 0 alone, level 3 opens rows 0 to 2.
  for (const Unlocks& u :
       {Unlocks{1, {true, false, false, false}}, Unlocks{3, {true, true, true, false}}}) {
    ReachLevel(u.level);
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("level " + std::to_string(u.level) + " row " + std::to_string(i));
      EXPECT_EQ(Shown(m.levels[i]->freeClaimBtn), u.unlocked[i]);
      EXPECT_EQ(m.levels[i]->freeBox->sprite(),
                u.unlocked[i] ? m.levels[i]->freeBoxActive : m.levels[i]->freeBoxInactive);
    }
  }
  const int cash = user->cash();
  ProgressLevel& first = *m.levels[0];
  first.ClaimFree();
  first.ClaimFree();  // a second tap before the button hides
  EXPECT_EQ(user->cash(), cash + 100);
  Step();
  EXPECT_FALSE(Shown(first.freeClaimBtn));
  EXPECT_TRUE(Shown(first.doneFree));
  m.levels[3]->ClaimFree();  // locked
  EXPECT_EQ(user->cash(), cash + 100);

  // The video now ends without a reward, so the claim must neither pay nor use up the side.
  ads.earns = false;
  first.ClaimRW();
  Step();
  EXPECT_EQ(user->cash(), cash + 100);
  EXPECT_TRUE(Shown(first.rwClaimBtn)) << "an unwatched video leaves the button";
  ads.earns = true;
  first.ClaimRW();
  first.ClaimRW();
  // Three claims but two videos: the unearned one and the first earned one. The last call finds
  // the side claimed and asks for nothing.
  EXPECT_EQ(ads.rewardedAt, (std::vector<std::string>{"RW_CLAIM_PROGRESS", "RW_CLAIM_PROGRESS"}));
  // 100 from the free side and 1000 from the rewarded side, each once.
  EXPECT_EQ(user->cash(), cash + 1100);
  Step();
  EXPECT_TRUE(Shown(first.doneRW));
  // An empty side counts as claimed: no button, its mark once unlocked.
  EXPECT_FALSE(Shown(m.levels[2]->rwClaimBtn));
  EXPECT_TRUE(Shown(m.levels[2]->doneRW));
  // The claim is stored under the row's level ID with a suffix for the side, which is why rows
  // with equal IDs share it.
  EXPECT_EQ(eng::Prefs::GetInt(world(), "A_Free"), 1);
  EXPECT_EQ(eng::Prefs::GetInt(world(), "A_RW"), 1);
}

TEST_F(RewardTrackTest, RowsOfOneIdShareTheirClaimsAndARepeatedRowItsNumber) {
  ProgressLevelConfig& a = Row("Same", 100, 0);
  ProgressLevelConfig& b = Row("Same", 50, 0);
  // Two configs make three rows. The third is the first config again, so it shows number 1, while
  // the second config shows 2 although its ID is the same.
  ProgressManager& m = Open({&a, &b, &a});
  ReachLevel(3);
  ASSERT_EQ(m.levels.size(), 3u);
  EXPECT_EQ(m.levels[2]->levelID->text(), "1");
  EXPECT_EQ(m.levels[1]->levelID->text(), "2");
  m.levels[0]->ClaimFree();
  Step();
  for (const auto& row : m.levels) EXPECT_FALSE(Shown(row->freeClaimBtn));
  const int cash = user->cash();
  // This row would pay 50 by its own config, but the claim of row 0 has already set the key they
  // share.
  m.levels[1]->ClaimFree();
  EXPECT_EQ(user->cash(), cash) << "the shared key says claimed";
}

TEST_F(RewardTrackTest, TheBadgeLightsWhileAnUnlockedFreeSideWaits) {
  // Its free side is empty and its rewarded side is not. At level 3 it is unlocked and unclaimed
  // on the rewarded side, which must not light the badge.
  ProgressLevelConfig& empty = Row("Empty", 0, 500);
  ProgressManager& m = Open({&Row("One", 10, 0), &Row("Two", 20, 0), &empty});
  auto& badge = m.gameObject().AddComponent<ProgressNewChecker>();
  badge.progressManager = &m;
  EXPECT_TRUE(badge.CheckActive());
  m.levels[0]->ClaimFree();
  EXPECT_FALSE(badge.CheckActive()) << "row two is still locked";
  ReachLevel(3);
  EXPECT_TRUE(badge.CheckActive());
  m.levels[0]->ClaimFree();
  EXPECT_TRUE(badge.CheckActive()) << "claiming row one again leaves row two waiting";
  m.levels[1]->ClaimFree();
  EXPECT_FALSE(badge.CheckActive()) << "an empty free side never lights it";
}

TEST_F(RewardTrackTest, TheShippedTrackOpensOnItsFirstFreeRewardAndPreviewsByKind) {
  ProgressManager& m = Open();
  ASSERT_EQ(m.levels.size(), m.progressLevels.size());
  ASSERT_TRUE(m.selectingItem);
  EXPECT_EQ(m.selectingItem.Get(), m.levels[0]->freeItems[0].Get());
  EXPECT_TRUE(m.selectingItem->selectedBorder->gameObject().activeSelf());
  // Find a cell of each kind on the shipped track.
  struct Case {
    const char* kind;
    bool (*is)(ItemBase*);
    bool skin, gadget, clip, icon;
  };
  const Case cases[] = {
      {"suit", [](ItemBase* i) { return dynamic_cast<SkinItem*>(i) != nullptr; }, true, false,
       false, false},
      {"skill", [](ItemBase* i) { return dynamic_cast<SkillItem*>(i) != nullptr; }, false, false,
       true, false},
      {"gadget", [](ItemBase* i) { return dynamic_cast<GadgetItem*>(i) != nullptr; }, false, true,
       false, false},
      {"cash", [](ItemBase* i) { return dynamic_cast<CashItem*>(i) != nullptr; }, false, false,
       false, true},
  };
  // Remembers the cell selected before each click, to check that the border leaves it. This needs
  // every clicked cell to differ from the one before, the opening selection included.
  Item* before = m.selectingItem.Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Item* cell = nullptr;
    for (const auto& row : m.levels) {
      // Takes the first match among the free rewards only, so the shipped track must offer each of
      // the four kinds on a free side.
      for (const auto& item : row->freeItems) {
        if (!cell && c.is(item->itemData)) cell = item.Get();
      }
    }
    ASSERT_NE(cell, nullptr);
    cell->OnClick();
    EXPECT_EQ(m.selectingItem.Get(), cell);
    EXPECT_FALSE(before->selectedBorder->gameObject().activeSelf());
    before = cell;
    EXPECT_EQ(m.skinPreview->gameObject().activeSelf(), c.skin);
    EXPECT_EQ(m.camGadget->activeSelf(), c.gadget);
    EXPECT_EQ(m.screen->activeSelf(), c.clip);
    EXPECT_EQ(m.iconImg->gameObject().activeSelf(), c.icon);
    if (c.gadget) {
      const int id = static_cast<GadgetItem*>(cell->itemData)->gadgetData->gadgetID;
      // The gadget's ID is its index in gadgetModels: exactly that model may be on, and all others
      // must be off.
      for (std::size_t g = 0; g < m.gadgetModels.size(); ++g) {
        EXPECT_EQ(m.gadgetModels[g]->activeSelf(), static_cast<int>(g) == id) << g;
      }
    }
    if (c.skin) {
      EXPECT_EQ(m.skinPreview->itemData, cell->itemData);
    }
    if (c.icon) {
      EXPECT_EQ(m.iconImg->sprite(), cell->itemIcon->sprite());
    }
  }
  m.gameObject().SetActive(false);
  for (const auto& model : m.gadgetModels) EXPECT_FALSE(model->activeSelf());
  EXPECT_FALSE(m.camGadget->activeSelf());
}

TEST_F(RewardTrackTest, TheExpFigureReadsTheLevelTableAndTheTopLevelIsFull) {
  LevelExpConfig table;
  // The entry at index n is the EXP needed to leave level n: 100 for level 1 and 200 for level 2.
  // With three entries the top level is 3.
  table.levelExp = {0, 100, 200};
  user->levelExpConfig = &table;
  ProgressManager& m = Open();
  user->AddExp(150, true, false);  // level 2, 50 of 200
  // The figures are read again when the screen is activated. No step follows, so the text must be
  // right at once.
  m.gameObject().SetActive(false);
  m.gameObject().SetActive(true);
  EXPECT_EQ(m.levelText->text(), "2");
  EXPECT_EQ(m.expText->text(), "EXP (50/200)");
  EXPECT_FLOAT_EQ(m.progress->fillAmount(), 0.25f);
  // Only 150 was missing to level 3. The surplus must not carry the level past the table or show
  // as a fraction.
  user->AddExp(1000, true, false);  // the top
  m.gameObject().SetActive(false);
  m.gameObject().SetActive(true);
  EXPECT_EQ(m.levelText->text(), "3");
  EXPECT_EQ(m.expText->text(), "EXP (MAX)");
  EXPECT_FLOAT_EQ(m.progress->fillAmount(), 1);
}

TEST(ProgressPercent, ReadsOneDecimalOfTheFill) {
  struct Case {
    float fill;
    const char* shown;
  };
  // The percentage is rounded, not cut: 0.4567 gives 45.67 and reads 45.7, and 0.9999 gives 99.99
  // and reads 100.0 although the bar is not quite full.
  for (const Case& c : {Case{0.4567f, "45.7%"}, Case{0, "0.0%"}, Case{1, "100.0%"},
                        Case{0.9999f, "100.0%"}, Case{0.05f, "5.0%"}}) {
    EXPECT_EQ(ProgressBar::Percent(c.fill), c.shown) << c.fill;
  }
}

}  // namespace
}  // namespace game::test
