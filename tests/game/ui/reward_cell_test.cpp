// The reward cell: amounts, rarity backgrounds, clicks and selection.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "game/foundation/items/currency_items.h"
#include "game/ui/item.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

// Puts one shipped reward cell at a time on screen, so a test can compare what it draws with the
// reward it was given.
class RewardCellTest : public UiFixture {
 protected:
  // The reward and the flag must be set before the step, because the first drawing reads both. The
  // cell is handed the address of the caller's reward, so the tests keep that object alive while
  // they check the cell.
  Item& Cell(ItemBase& reward, bool alwaysShowCount = false) {
    eng::GameObject& o = Panel("RewardCell");
    Item& cell = *o.GetComponent<Item>();
    cell.itemData = &reward;
    cell.alwaysShowCount = alwaysShowCount;
    Step();  // a cell draws itself when it starts
    return cell;
  }
};

TEST_F(RewardCellTest, ShowsTheAmountOnlyAboveOneUnlessAlwaysAsked) {
  struct Case {
    int amount;
    bool always;
    const char* shown;
  };
  // Amounts 0 and 1 give an empty text unless the flag is set, while 2 is the first amount shown
  // without it.
  const Case cases[] = {{1, false, ""}, {1, true, "1"}, {250, false, "250"},
                        {0, false, ""}, {0, true, "0"}, {2, false, "2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amount) + (c.always ? " always" : ""));
    CashItem cash;
    cash.amount = c.amount;
    cash.icon = "icon cash";
    Item& cell = Cell(cash, c.always);
    EXPECT_EQ(cell.itemCount->text(), c.shown);
    EXPECT_EQ(cell.itemIcon->sprite(), "icon cash");
  }
}

TEST_F(RewardCellTest, TheBackgroundFollowsTheRarityAndABadRarityIsReported) {
  struct Case {
    int rarity;
    const char* bg;
    bool error;
  };
  // Rarities 0 and 3 are accepted. 4 and -1 lie just outside on either side and must give the
  // plain "panel" sprite plus a logged message.
  const Case cases[] = {{0, "panel rarity common", false},
                        {3, "panel rarity legendary", false},
                        {4, "panel", true},
                        {-1, "panel", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarity);
    // Without this, a message left by an earlier case could be taken for this one's.
    log().Clear();
    CashItem cash;
    cash.rarity = c.rarity;
    Item& cell = Cell(cash);
    EXPECT_EQ(cell.itemBg->sprite(), c.bg);
    EXPECT_EQ(log().Contains("has rarity " + std::to_string(c.rarity)), c.error);
  }
}

TEST_F(RewardCellTest, AClickHandsTheCellToEveryListenerAndSelectionShowsTheBorder) {
  CashItem cash;
  Item& cell = Cell(cash);
  std::vector<Item*> clicked;
  cell.onClick.Add([&](Item& which) { clicked.push_back(&which); });
  cell.onClick.Add([&](Item& which) { clicked.push_back(&which); });
  ASSERT_TRUE(cell.GetComponent<eng::Button>()->Press());
  // One press must reach both listeners, and comparing addresses proves that each got this very
  // cell.
  EXPECT_EQ(clicked, (std::vector<Item*>{&cell, &cell}));
  EXPECT_FALSE(cell.selectedBorder->gameObject().activeSelf());
  cell.OnSelect(true);
  EXPECT_TRUE(cell.selectedBorder->gameObject().activeSelf());
  cell.OnSelect(false);
  EXPECT_FALSE(cell.selectedBorder->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::test
