/*
 * Checks where row, column and grid layout groups put their children, and how a content size
 * fitter resizes a group around them. Each test builds a group, adds children, sets options and
 * calls Step() so that layout has run before rectangles are compared; later changes get a Step()
 * of their own. Axis 0 is width and axis 1 is height. Expected positions are left and top edges on
 * a screen whose y grows upward, so a lower row has a smaller top.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/content_size_fitter.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

// A group's rect is 600 x 200 at the screen centre: left edge 660, top edge 640.
class LayoutTest : public UiFixture {
 protected:
  GameObject& Group(Vec2 size = {600, 200}) { return Widget("Group", {960, 540}, size); }

  // Children start at {0, 0}, so the positions the tests expect have to come from the group's
  // layout.
  GameObject& Child(GameObject& group, std::string name, Vec2 size = {100, 50}) {
    return Widget(std::move(name), {0, 0}, size, &group);
  }

  // Reuses the object's LayoutElement, so both axes can be set on one component. The default
  // flexible size of -1 claims no spare room and does not lower the group's flexible total.
  LayoutElement& Prefer(GameObject& o, int axis, float preferred, float flexible = -1) {
    LayoutElement* e = o.GetComponent<LayoutElement>();
    if (!e) e = &o.AddComponent<LayoutElement>();
    e->SetPreferredSize(axis, preferred);
    e->SetFlexibleSize(axis, flexible);
    return *e;
  }

  // Corner 0 is the lower left and corner 2 the upper right, which is all an upright rectangle
  // needs.
  static UiRect ScreenRect(const GameObject& o) {
    const auto c = o.GetComponent<RectTransform>()->ScreenCorners();
    return UiRect::MinMax(c[0].x, c[0].y, c[2].x, c[2].y);
  }

  static void ExpectRect(const GameObject& o, float left, float top, float width, float height) {
    SCOPED_TRACE(o.name());
    const UiRect r = ScreenRect(o);
    EXPECT_NEAR(r.xMin(), left, 1e-3f);
    EXPECT_NEAR(r.yMax(), top, 1e-3f);
    EXPECT_NEAR(r.width, width, 1e-3f);
    EXPECT_NEAR(r.height, height, 1e-3f);
  }
};

TEST_F(LayoutTest, HorizontalPlacesChildrenByPaddingSpacingAndAlignment) {
  GameObject& group = Group();
  auto& row = group.AddComponent<HorizontalLayoutGroup>();
  // Padding runs left, right, top, bottom: A starts at 660 + 10 = 670 with its top at 640 - 20 =
  // 620, and B follows at 670 + 100 + 5 = 775.
  row.SetPadding({10, 10, 20, 20});
  row.SetSpacing(5);
  row.SetChildForceExpand(0, false);
  row.SetChildForceExpand(1, false);
  GameObject& a = Child(group, "A");
  GameObject& b = Child(group, "B");
  GameObject& c = Child(group, "C");
  Step();
  ExpectRect(a, 670, 620, 100, 50);
  ExpectRect(b, 775, 620, 100, 50);
  ExpectRect(c, 880, 620, 100, 50);

  row.SetChildAlignment(UiAlignment::MiddleCenter);
  Step();
  // 330 of the 600 are used; half the rest goes before: 10 + 135 from the left edge.
  ExpectRect(a, 805, 565, 100, 50);
  ExpectRect(c, 1015, 565, 100, 50);

  // Reversal swaps the order but not the block's place: C now takes the slot at 805 that A had.
  row.SetReverseArrangement(true);
  Step();
  ExpectRect(c, 805, 565, 100, 50);
}

TEST_F(LayoutTest, ControlledSizesShareTheSpareRoomByFlexibleSize) {
  GameObject& group = Group({400, 600});
  auto& column = group.AddComponent<VerticalLayoutGroup>();
  column.SetSpacing(10);
  column.SetChildControlSize(0, true);
  column.SetChildControlSize(1, true);
  // With force-expand off for heights, only Middle's flexible size of 1 claims the spare 280. It
  // grows to 380, so Bottom's top is 730 - 380 - 10 = 340.
  column.SetChildForceExpand(1, false);
  GameObject& top = Child(group, "Top");
  GameObject& middle = Child(group, "Middle");
  GameObject& bottom = Child(group, "Bottom");
  Prefer(top, 1, 100);
  Prefer(middle, 1, 100, 1);
  Prefer(bottom, 1, 100);
  Step();
  // Group: left 760, top 840. Preferred 320 of 600; the middle one takes the other 280.
  ExpectRect(top, 760, 840, 400, 100);
  ExpectRect(middle, 760, 730, 400, 380);
  ExpectRect(bottom, 760, 340, 400, 100);
  EXPECT_FLOAT_EQ(column.totalPreferredSize(1), 320);
  EXPECT_FLOAT_EQ(column.totalFlexibleSize(1), 1);
}

TEST_F(LayoutTest, ChildrenThatComeAndGoAreLaidOutAgain) {
  GameObject& group = Group();
  auto& row = group.AddComponent<HorizontalLayoutGroup>();
  row.SetChildForceExpand(0, false);
  GameObject& a = Child(group, "A");
  GameObject& b = Child(group, "B");
  GameObject& c = Child(group, "C");
  Step();
  ExpectRect(c, 860, 640, 100, 50);

  // A hidden child gives up its slot: C moves from 660 + 200 = 860 to B's old place at 760.
  b.SetActive(false);
  Step();
  ExpectRect(c, 760, 640, 100, 50);

  GameObject& d = Child(group, "D");  // made during play, under the group
  Step();
  ExpectRect(d, 860, 640, 100, 50);

  auto& skip = c.AddComponent<LayoutElement>();
  // C stays active but no longer takes a slot, so D closes up behind A at 760.
  skip.SetIgnoreLayout(true);
  Step();
  ExpectRect(d, 760, 640, 100, 50);
  (void)a;
}

TEST_F(LayoutTest, GridFillsRowsFromItsStartCorner) {
  GameObject& group = Group({400, 400});  // left 760, top 740
  auto& grid = group.AddComponent<GridLayoutGroup>();
  grid.SetCellSize({100, 100});
  grid.SetSpacing({10, 10});
  grid.SetConstraint(GridConstraint::FixedColumnCount);
  grid.SetConstraintCount(2);
  std::vector<GameObject*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child(group, "Cell" + std::to_string(i)));
  Step();
  // Cells step by 100 + 10 across and down: cell 2 opens the second row at 740 - 110 = 630, and
  // cell 4 the third at 520.
  ExpectRect(*cells[0], 760, 740, 100, 100);
  ExpectRect(*cells[1], 870, 740, 100, 100);
  ExpectRect(*cells[2], 760, 630, 100, 100);
  ExpectRect(*cells[4], 760, 520, 100, 100);
  EXPECT_FLOAT_EQ(grid.totalPreferredSize(1), 320);  // three rows

  // The right edge is 760 + 400 = 1160, so cell 0 starts at 1060 and cell 1 goes to its left at
  // 950.
  grid.SetStartCorner(GridCorner::UpperRight);
  grid.SetChildAlignment(UiAlignment::UpperRight);
  Step();
  ExpectRect(*cells[0], 1060, 740, 100, 100);
  ExpectRect(*cells[1], 950, 740, 100, 100);

  grid.SetConstraintCount(0);  // refused: one column at least
  // The count drops to 1; it does not stay at the earlier 2.
  EXPECT_EQ(grid.constraintCount(), 1);
}

TEST_F(LayoutTest, FitterGrowsContentWithItsRowsAndNestedGroupsMeasureFirst) {
  // Starts with no height, so the height checked below has to come from the fitter.
  GameObject& list = Group({400, 0});
  auto& column = list.AddComponent<VerticalLayoutGroup>();
  column.SetPadding({0, 0, 5, 5});
  column.SetSpacing(10);
  column.SetChildControlSize(1, true);
  column.SetChildForceExpand(1, false);
  list.AddComponent<ContentSizeFitter>().SetFit(1, FitMode::PreferredSize);
  for (float h : {40.0f, 70.0f}) {
    GameObject& row = Child(list, "Row" + std::to_string(static_cast<int>(h)));
    auto& cells = row.AddComponent<HorizontalLayoutGroup>();
    cells.SetChildControlSize(1, true);
    // The row's preferred height is that of its tallest cell: 20 and 40 give 40, 35 and 70 give
    // 70. The column's total depends on these, so rows must be measured before the list.
    Prefer(Child(row, "Short"), 1, h / 2);
    Prefer(Child(row, "Tall"), 1, h);
  }
  Step();
  EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->size().y, 5 + 40 + 10 + 70 + 5);

  // Under height control the child's own 30 does not count: it adds the spacing of 10 and a height
  // of 0, making 140.
  Child(list, "Extra", {100, 30});
  Step();
  EXPECT_FLOAT_EQ(list.GetComponent<RectTransform>()->size().y, 130 + 10 + 0)
      << "a plain child offers no preferred height of its own";
}

}  // namespace
}  // namespace eng::test
