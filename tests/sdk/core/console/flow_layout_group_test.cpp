/*
 * Checks where a flow layout group places its children and what size it reports, using real
 * objects under a canvas instead of calling the layout arithmetic directly. The tests set the
 * group's options, add children with fixed preferred sizes through Child, and measure with
 * TopLeftOf. TopLeftOf runs the layout before it measures, so sizes read straight from a child or
 * the group belong after a TopLeftOf call.
 */
#include "sdk/core/console/flow_layout_group.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {
namespace {

// A 300 x 200 group on a root canvas whose units are screen pixels.
class FlowLayoutGroupTest : public eng::test::WorldFixture {
 protected:
  FlowLayoutGroupTest() {
    eng::GameObject& root = CreateObject("Canvas");
    eng::EnsureRectTransform(root);
    root.AddComponent<eng::Canvas>();
    eng::GameObject& node = CreateObject("Group", &root);
    eng::EnsureRectTransform(node).SetSizeDelta({300, 200});
    group = &node.AddComponent<FlowLayoutGroup>();
  }

  eng::RectTransform& Child(float width, float height) {
    eng::GameObject& node =
        CreateObject("Child" + std::to_string(children.size()), &group->gameObject());
    eng::RectTransform& rect = eng::EnsureRectTransform(node);
    auto& element = node.AddComponent<eng::LayoutElement>();
    // Axis 0 is horizontal and axis 1 vertical, here and in the group's own size queries.
    element.SetPreferredSize(0, width);
    element.SetPreferredSize(1, height);
    children.push_back(&rect);
    return rect;
  }

  // The child's top-left corner from the group's top-left corner, y downward.
  eng::Vec2 TopLeftOf(const eng::RectTransform& child) {
    // Without this pass the corners would still show the places from before the test's latest
    // changes.
    eng::UiSystem::Of(world()).UpdateLayout();
    const auto corners = child.ScreenCorners();
    const auto groupCorners = group->rectTransform().ScreenCorners();
    // Corner 1 is the top-left one. Screen y grows upward, so the child's y is subtracted from the
    // group's to get a distance downward.
    return {corners[1].x - groupCorners[1].x, groupCorners[1].y - corners[1].y};
  }

  FlowLayoutGroup* group = nullptr;
  std::vector<eng::RectTransform*> children;
};

TEST_F(FlowLayoutGroupTest, RowsWrapAtTheWorkingWidthWithSpacingAndPadding) {
  // Left, right, top and bottom: the working width is 300 - 10 - 10 = 280 and the first row starts
  // at y 5.
  group->SetPadding({10, 10, 5, 7});
  group->Spacing = 4;
  Child(130, 20);
  Child(130, 30);  // 130 + 4 + 130 = 264 fits 280
  Child(20, 10);   // 264 + 4 + 20 = 288 does not
  // The preferred 400 puts this child on a row of its own. The minimum of 250 matters only to
  // totalMinSize below.
  Child(400, 12).gameObject().GetComponent<eng::LayoutElement>()->SetMinSize(0, 250);
  EXPECT_EQ(TopLeftOf(*children[0]), (eng::Vec2{10, 5}));
  EXPECT_EQ(TopLeftOf(*children[1]), (eng::Vec2{144, 5}));
  EXPECT_EQ(TopLeftOf(*children[2]), (eng::Vec2{10, 39})) << "row height 30 plus spacing";
  // The second row starts at 39 and is 10 high, so the third starts at 39 + 10 + 4 = 53.
  EXPECT_EQ(TopLeftOf(*children[3]), (eng::Vec2{10, 53}));
  EXPECT_EQ(children[3]->size().x, 280) << "a child wider than the row is narrowed to it";
  EXPECT_EQ(group->layoutHeight(), 5 + 30 + 4 + 10 + 4 + 12 + 7);
  EXPECT_EQ(group->totalPreferredSize(1), group->layoutHeight());
  EXPECT_EQ(group->totalMinSize(0), 250 + 20) << "the greatest child minimum plus padding";
}

TEST_F(FlowLayoutGroupTest, LowerAlignmentFillsTheBottomRowWithTheLastChildrenInOrder) {
  group->SetChildAlignment(eng::UiAlignment::LowerLeft);
  for (int i = 0; i < 3; ++i) Child(140, 50);  // two fit a row
  // Rows are filled from the last child backward: children 1 and 2 take 280 of the 300 and sit at
  // 200 - 50 = 150, which leaves child 0 alone on the row above.
  EXPECT_EQ(TopLeftOf(*children[1]), (eng::Vec2{0, 150}));
  EXPECT_EQ(TopLeftOf(*children[2]), (eng::Vec2{140, 150}));
  EXPECT_EQ(TopLeftOf(*children[0]), (eng::Vec2{0, 100}));
}

TEST_F(FlowLayoutGroupTest, RowsSitByTheAlignmentOrShareTheRoomWhenExpanding) {
  struct Case {
    eng::UiAlignment alignment;
    bool expandWidth;
    float firstX, secondX, secondWidth, y;
  };
  // Two children of 100 leave 100 of the 300 spare: centring shifts the row by 50, right alignment
  // by 100, and expanding gives it all to the second child.
  const Case cases[] = {
      {eng::UiAlignment::UpperCenter, false, 50, 150, 100, 0},
      {eng::UiAlignment::UpperRight, false, 100, 200, 100, 0},
      {eng::UiAlignment::MiddleLeft, false, 0, 100, 100, 75},  // (200 - 50) / 2
      {eng::UiAlignment::UpperLeft, true, 0, 100, 200, 0},     // only the flexible one grows
  };
  Child(100, 50);
  eng::RectTransform& flexible = Child(100, 50);
  flexible.gameObject().GetComponent<eng::LayoutElement>()->SetFlexibleSize(0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    group->SetChildAlignment(c.alignment);
    group->ChildForceExpandWidth = c.expandWidth;
    // The expand flag is set by plain assignment, so the layout is marked dirty here for the next
    // TopLeftOf to compute it anew.
    group->MarkLayoutDirty();
    EXPECT_EQ(TopLeftOf(*children[0]), (eng::Vec2{c.firstX, c.y}));
    EXPECT_EQ(TopLeftOf(*children[1]), (eng::Vec2{c.secondX, c.y}));
    EXPECT_EQ(children[1]->size().x, c.secondWidth);
  }
}

}  // namespace
}  // namespace quarlo::test
