// The gacha: the pity counters over scripted draws, the draw at the ends of the roll, cash pulls
// and the buttons' states, the day's three free pulls (counted when the reward arrives, and anew
// after midnight), the show that only reveals what the payment settled, and the pool's checks.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/math/random.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/rect_transform.h"
#include "game/liveops/local_date.h"
#include "game/ui/item.h"
#include "game/ui/menu/gacha_tab.h"
#include "tests/game/ui/menu/menu_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

constexpr int kCommon = 0, kEpic = 1, kLegendary = 2;

class GachaTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    menu->SetActive(true);
    tabObject = &CreateObject("GachaTab", menu);
    tabObject->SetActive(false);
    tab = &tabObject->AddComponent<GachaTab>();
    tab->gachaItems = {{1, &common, 8.0f, 0}, {2, &epic, 1.5f, 2}, {3, &legendary, 0.5f, 3}};
    eng::GameObject& grid = CreateObject("Grid", tabObject);
    grid.AddComponent<eng::RectTransform>();
    tab->box = &grid.AddComponent<eng::GridLayoutGroup>();
    tab->itemPrefab = eng::TemplateRef("RewardCell");
    tab->itemPrefabSkin = eng::TemplateRef("RewardCell");
    camera = &CreateObject("GachaCamera");
    tab->gachaCamera = camera;
    closeBtn = &CreateObject("Close", tabObject);
    closeBtn->SetActive(false);
    tab->closeBtn = closeBtn;
    tab->freeText = &CreateObject("FreeText", tabObject).AddComponent<eng::Text>();
    tab->gachaFreeBtn = &CreateObject("Free", tabObject).AddComponent<eng::Button>();
    tab->gachaSingleBtn = CashButton("Single", 1);
    tab->gachaMultiBtn = CashButton("Multi", 10);
  }

  eng::Button* CashButton(const std::string& name, int draws) {
    eng::Button& button = CreateObject(name, tabObject).AddComponent<eng::Button>();
    eng::UiCall call;
    call.target = tabObject;
    call.operation = "GachaCash";
    call.intArg = draws;
    button.onClick.SetCalls({call});
    return &button;
  }

  void Open() {
    tabObject->SetActive(true);
    Step();
  }
  void Cash(int amount) {
    user->ConsumeCash(user->cash());
    user->AddCash(amount);
  }
  // The rolls of the coming weighted draws (0 to the pool's total of 10).
  void Rolls(const std::vector<float>& rolls) { random().ScriptFloats(rolls); }
  std::vector<ItemBase*> Shown() {
    std::vector<ItemBase*> out;
    for (const eng::Ref<Item>& cell : tab->items)
      if (cell) out.push_back(cell->itemData);
    return out;
  }
  int Granted() { return common.used + epic.used + legendary.used; }

  CountingReward common, epic, legendary;
  eng::GameObject* tabObject = nullptr;
  eng::GameObject* camera = nullptr;
  eng::GameObject* closeBtn = nullptr;
  GachaTab* tab = nullptr;
};

TEST_F(GachaTest, ARollOfExactlyTheTotalStillGivesTheLastWeightedEntry) {
  const std::vector<GachaItem> pool = {
      {1, &common, 0.0f, 0}, {2, &epic, 4.0f, 2}, {3, &legendary, 6.0f, 3}, {4, &common, 0, 0}};
  struct Case {
    float roll;
    int entry;
  };
  const Case cases[] = {{0.0f, 1},  {3.999f, 1}, {4.0f, 2},  // the sum must exceed the roll
                        {9.99f, 2}, {10.0f, 2},  {11.0f, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    EXPECT_EQ(WeightedPick(pool, c.roll), c.entry);
  }
  EXPECT_EQ(WeightedPick({}, 0), -1);
  EXPECT_EQ(WeightedPick({{1, &common, 0.0f, 0}}, 0), -1);
  eng::Random generator;
  generator.ScriptFloats({10.0f});
  EXPECT_EQ(WeightedDraw(pool, generator), 2);
}

TEST_F(GachaTest, PoolsThatCannotBeDrawnAreRefusedAsData) {
  struct Case {
    std::vector<GachaItem> pool;
    const char* problem;  // a piece of the message; empty when the pool is fine
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {{{1, &common, 1, 0}, {2, &epic, 1, 2}, {3, &legendary, 1, 3}}, ""},
      {{{1, &common, 1, 0}, {3, &legendary, 1, 3}}, "tier 2"},
      {{{1, &common, 1, 0}, {2, &epic, 1, 2}}, "tier 3"},
      {{{1, &common, 0, 0}, {2, &epic, 0, 2}, {3, &legendary, 0, 3}}, "above zero"},
      {{{1, &common, -1, 0}, {2, &epic, 1, 2}, {3, &legendary, 1, 3}}, "entry 0"},
      {{{1, &common, 1, 0}, {2, &epic, nan, 2}, {3, &legendary, 1, 3}}, "entry 1"},
      {{{1, nullptr, 1, 0}, {2, &epic, 1, 2}, {3, &legendary, 1, 3}}, "itemData"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    tab->gachaItems = c.pool;
    const std::string problem = tab->FieldProblem();
    if (*c.problem == 0) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

TEST_F(GachaTest, PityCountersForceEpicAndLegendaryDraws) {
  struct Case {
    int epicBefore, legendaryBefore;
    std::vector<float> rolls;  // the weighted draw's roll, none for a forced draw
    int drawn;
    int epicAfter, legendaryAfter;
  };
  const Case cases[] = {
      {1, 1, {0.0f}, kCommon, 2, 2},
      {9, 1, {0.0f}, kCommon, 10, 2},
      {10, 1, {}, kEpic, 1, 1},          // forced epic: the legendary counter stays
      {10, 49, {}, kEpic, 1, 49},        // 49 is not yet the legendary's turn
      {10, 50, {}, kLegendary, 10, 1},   // both due: the legendary first
      {5, 7, {9.9f}, kLegendary, 6, 1},  // a weighted legendary still counts toward the epic
      {5, 7, {8.5f}, kEpic, 1, 8},
      {3, 3, {10.0f}, kLegendary, 4, 1},  // the roll's top end lands on the last entry
  };
  CountingReward* rewards[] = {&common, &epic, &legendary};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.epicBefore << "/" << c.legendaryBefore);
    Prefs::SetInt(world(), GachaTab::kPityEpicKey, c.epicBefore);
    Prefs::SetInt(world(), GachaTab::kPityLegendaryKey, c.legendaryBefore);
    tabObject->SetActive(false);
    Open();
    Rolls(c.rolls);
    const int events = EventCount(GachaTab::kDrawEvent);
    const int before = rewards[c.drawn]->used;
    Cash(100);
    tab->GachaCash(1);
    EXPECT_EQ(random().ScriptedFloatsLeft(), 0u);
    EXPECT_EQ(rewards[c.drawn]->used, before + 1);
    EXPECT_EQ(tab->currentPityEpic(), c.epicAfter);
    EXPECT_EQ(tab->currentPityLegendary(), c.legendaryAfter);
    EXPECT_EQ(Prefs::GetInt(world(), GachaTab::kPityEpicKey, 0), c.epicAfter);
    EXPECT_EQ(Prefs::GetInt(world(), GachaTab::kPityLegendaryKey, 0), c.legendaryAfter);
    EXPECT_EQ(EventCount(GachaTab::kDrawEvent) - events, c.rolls.empty() ? 0 : 1);
  }
}

TEST_F(GachaTest, ForcedEpicsDoNotHoldBackTheLegendaryPity) {
  Open();
  std::vector<int> forcedAt;
  std::vector<int> drawnKind;
  Rolls(std::vector<float>(61, 0.0f));  // every weighted draw is a common
  for (int draw = 1; draw <= 61; ++draw) {
    const int epicBefore = epic.used, legendaryBefore = legendary.used;
    const int events = EventCount(GachaTab::kDrawEvent);
    Cash(100);
    tab->GachaCash(1);
    if (EventCount(GachaTab::kDrawEvent) == events) {  // forced draws are not reported
      forcedAt.push_back(draw);
      drawnKind.push_back(legendary.used > legendaryBefore ? kLegendary
                          : epic.used > epicBefore         ? kEpic
                                                           : kCommon);
    }
    tab->Clean();
  }
  // Epics on draws 10, 20, ..., the legendary once 49 weighted draws have passed without one, and
  // the forced legendary leaves the epic counter where it was: the next epic comes at 61.
  const std::vector<int> expectedAt = {10, 20, 30, 40, 50, 55, 61};
  EXPECT_EQ(forcedAt, expectedAt);
  ASSERT_EQ(drawnKind.size(), expectedAt.size());
  EXPECT_EQ(drawnKind[5], kLegendary);
  EXPECT_EQ(drawnKind[4], kEpic);
  EXPECT_EQ(drawnKind[6], kEpic);
}

TEST_F(GachaTest, CashPullsChargeAHundredADrawAndSetTheButtons) {
  struct Case {
    int cash;
    int draws;
    bool paid;
    int cashAfter;
    bool singleUsable, multiUsable;
  };
  const Case cases[] = {
      {250, 1, true, 150, true, false},   {150, 1, true, 50, false, false},
      {50, 1, false, 50, false, false},  // the wallet is short: nothing happens
      {1000, 10, true, 0, false, false},  {999, 10, false, 999, true, false},
      {1200, 10, true, 200, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cash << " for " << c.draws);
    Cash(c.cash);
    tabObject->SetActive(false);
    Open();
    EXPECT_EQ(Usable(*tabObject, "Single"), c.cash >= 100);
    EXPECT_EQ(Usable(*tabObject, "Multi"), c.cash >= 1000);  // usable when it can be paid
    const int granted = Granted();
    tab->GachaCash(c.draws);
    EXPECT_EQ(user->cash(), c.cashAfter);
    EXPECT_EQ(Granted() - granted, c.paid ? c.draws : 0);
    EXPECT_EQ(tab->pulling(), c.paid);
    EXPECT_EQ(Usable(*tabObject, "Single"), c.singleUsable);
    EXPECT_EQ(Usable(*tabObject, "Multi"), c.multiUsable);
  }
}

TEST_F(GachaTest, TheShowRevealsWhatThePaymentAlreadyGranted) {
  Cash(1000);
  Open();
  Rolls({0.0f, 8.5f, 9.9f});
  tab->GachaCash(3);
  // Granted and stored at payment, before the cube has shown anything.
  EXPECT_EQ(common.used, 1);
  EXPECT_EQ(epic.used, 1);
  EXPECT_EQ(legendary.used, 1);
  EXPECT_EQ(Prefs::GetInt(world(), GachaTab::kPityEpicKey, 0), 2);
  EXPECT_EQ(Prefs::GetInt(world(), GachaTab::kPityLegendaryKey, 0), 1);
  EXPECT_TRUE(Shown().empty());
  StepSeconds(2.4f);
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(camera->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(camera->activeSelf());
  StepSeconds(0.2f);
  EXPECT_EQ(Shown(), (std::vector<ItemBase*>{&common, &epic, &legendary}));
  EXPECT_TRUE(closeBtn->activeSelf());
  EXPECT_TRUE(tab->showingResult());
  // Closing clears the cells and grants nothing more.
  tab->Clean();
  Step();
  EXPECT_EQ(Granted(), 3);
  EXPECT_TRUE(tab->items.empty());
  EXPECT_EQ(tab->box->transform().children().size(), 0u);
  EXPECT_FALSE(closeBtn->activeSelf());
  EXPECT_TRUE(camera->activeSelf());
}

TEST_F(GachaTest, LeavingTheTabMidPullLosesNothing) {
  Cash(300);
  Open();
  Rolls({0.0f, 0.0f});
  tab->GachaCash(2);
  StepSeconds(1.0f);
  tabObject->SetActive(false);  // the player leaves during the cube's show
  StepSeconds(3.0f);
  EXPECT_EQ(common.used, 2);
  EXPECT_EQ(user->cash(), 100);
  EXPECT_EQ(Prefs::GetInt(world(), GachaTab::kPityEpicKey, 0), 3);
  Open();  // back on the page: idle, nothing half-shown, and the next pull works
  EXPECT_FALSE(tab->pulling());
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(closeBtn->activeSelf());
  EXPECT_EQ(tab->currentPityEpic(), 3);
  Rolls({0.0f});
  tab->GachaCash(1);
  EXPECT_EQ(common.used, 3);
}

TEST_F(GachaTest, ThreeFreePullsADayAndTheFourthIsRefused) {
  Open();
  for (int pull = 1; pull <= 3; ++pull) {
    Rolls({0.0f});
    tab->GachaRewarded();
    EXPECT_EQ(common.used, pull);
    EXPECT_EQ(TextOf(*tabObject, "FreeText"), "FREE (" + std::to_string(3 - pull) + "/3)");
    EXPECT_EQ(Usable(*tabObject, "Free"), pull < 3);
    StepSeconds(3.0f);
    tab->Clean();
  }
  tab->GachaRewarded();
  EXPECT_EQ(ads.rewarded.size(), 3u);  // no fourth video is even asked for
  EXPECT_EQ(common.used, 3);
  EXPECT_EQ(Prefs::GetInt(world(), TodayKeyText(world()), 0), 3);

  SetLocalTime("2026-12-28T00:00:05");  // after midnight the count starts again
  tabObject->SetActive(false);
  Open();
  EXPECT_EQ(TextOf(*tabObject, "FreeText"), "FREE (3/3)");
  EXPECT_TRUE(Usable(*tabObject, "Free"));
  Rolls({0.0f});
  tab->GachaRewarded();
  EXPECT_EQ(common.used, 4);
  EXPECT_EQ(Prefs::GetInt(world(), TodayKeyText(world()), 0), 1);
}

TEST_F(GachaTest, TheFreeCountIsTakenWhenTheRewardArrives) {
  Open();
  ads.hold = true;
  Prefs::SetInt(world(), TodayKeyText(world()), 2);
  tab->GachaRewarded();
  tabObject->SetActive(false);  // the tab can be left and reopened with a video in flight
  Open();
  tab->GachaRewarded();
  ASSERT_EQ(ads.held.size(), 2u);
  Rolls({0.0f, 0.0f});
  ads.EarnHeld();
  EXPECT_EQ(common.used, 1);  // one free pull was left, so only one reward pulls
  EXPECT_EQ(Prefs::GetInt(world(), TodayKeyText(world()), 0), 3);
  EXPECT_FALSE(Usable(*tabObject, "Free"));

  // A video started before midnight and rewarded after counts for the new day.
  StepSeconds(3.0f);
  tab->Clean();
  Prefs::SetInt(world(), TodayKeyText(world()), 2);
  const std::string yesterday = TodayKeyText(world());
  tab->GachaRewarded();
  SetLocalTime("2026-12-28T00:00:01");
  Rolls({0.0f});
  ads.EarnHeld();
  EXPECT_EQ(common.used, 2);
  EXPECT_EQ(Prefs::GetInt(world(), yesterday, 0), 2);
  EXPECT_EQ(Prefs::GetInt(world(), TodayKeyText(world()), 0), 1);
}

TEST_F(GachaTest, AVideoNotWatchedToTheEndUsesNoFreePull) {
  Open();
  ads.earns = false;
  tab->GachaRewarded();
  EXPECT_EQ(ads.rewarded.size(), 1u);
  EXPECT_EQ(Prefs::GetInt(world(), TodayKeyText(world()), 0), 0);
  EXPECT_EQ(Granted(), 0);
  EXPECT_FALSE(tab->pulling());
}

}  // namespace
}  // namespace game::test
