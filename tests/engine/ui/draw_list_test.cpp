/*
 * Checks the flat list of draw items that the UI produces for a frame: its back-to-front order,
 * and the corners, colour and clip rectangle worked out for each item. Tests build widgets, call
 * Order to collect the list into the fixture, then look up single items by object name with
 * ItemOf. ItemOf reads the last collected list, so Order has to run again after a change to the
 * widgets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class DrawListTest : public UiFixture {
 protected:
  std::vector<std::string> Order() {
    // The same vector is passed on each call, and tests that call Order twice expect just the new
    // items, so collecting has to replace the old contents.
    ui().CollectDrawItems(items);
    std::vector<std::string> names;
    for (const UiDrawItem& item : items) names.push_back(item.graphic->gameObject().name());
    return names;
  }
  // The reference points into items and must not be used after the next Order call. A name that
  // was not drawn throws, which fails the test with that name in the message.
  const UiDrawItem& ItemOf(const std::string& name) {
    for (const UiDrawItem& item : items) {
      if (item.graphic->gameObject().name() == name) return item;
    }
    throw std::runtime_error("not drawn: " + name);
  }

  std::vector<UiDrawItem> items;
};

TEST_F(DrawListTest, BackToFrontBySortingOrderThenHierarchy) {
  Image& panel = ImageWidget("Panel", {500, 500}, {400, 400});
  ImageWidget("Icon", {200, 200}, {50, 50}, &panel.gameObject());
  GameObject& popup = Widget("Popup", {960, 540}, {300, 300});
  Canvas& own = popup.AddComponent<Canvas>();
  own.SetOverrideSorting(true);
  own.SetSortingOrder(5);
  ImageWidget("PopupBack", {150, 150}, {300, 300}, &popup);
  ImageWidget("Label", {900, 100}, {100, 40});  // after the popup in the tree, below it in order
  ImageWidget("Hidden", {900, 100}, {100, 40}).gameObject().SetActive(false);
  Canvas& back = RootCanvas("Backdrop", -1);
  ImageWidget("Sky", {960, 540}, {1920, 1080}, &back.gameObject());

  // Popup has no graphic of its own and Hidden is inactive, so neither is listed.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Sky", "Panel", "Icon", "Label", "PopupBack"}));
  EXPECT_EQ(ItemOf("PopupBack").sortingOrder, 5);
  const UiDrawItem& icon = ItemOf("Icon");
  // Panel is 400 wide around (500, 500), so its lower left corner is (300, 300). Icon is 50 wide
  // around (200, 200) inside it and spans 175 to 225 from there; corner 0 is the lower left and
  // corner 2 the upper right.
  EXPECT_EQ(icon.corners[0], (Vec2{300 + 175, 300 + 175}));
  EXPECT_EQ(icon.corners[2], (Vec2{300 + 225, 300 + 225}));

  own.SetOverrideSorting(false);  // now it draws with the HUD, in hierarchy order
  EXPECT_EQ(Order(), (std::vector<std::string>{"Sky", "Panel", "Icon", "PopupBack", "Label"}));
}

TEST_F(DrawListTest, GroupsMultiplyTheirAlphaAndMasksClip) {
  GameObject& outer = Widget("Outer", {960, 540}, {800, 800});
  CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
  outerGroup.SetAlpha(0.5f);
  GameObject& inner = Widget("Inner", {400, 400}, {400, 400}, &outer);
  inner.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  inner.AddComponent<RectMask>();
  Image& glow = ImageWidget("Glow", {200, 200}, {600, 100}, &inner);
  glow.SetColor({1, 1, 1, 0.8f});
  Text& caption = Widget("Caption", {100, 100}, {50, 20}, &outer).AddComponent<Text>();
  caption.SetText("<b>x</b>");

  Order();
  // The colour's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. Caption sits under the outer
  // group alone and gets 0.5.
  EXPECT_FLOAT_EQ(ItemOf("Glow").color.a, 0.2f);
  EXPECT_FLOAT_EQ(ItemOf("Caption").color.a, 0.5f);
  EXPECT_EQ(ItemOf("Glow").graphic->kind(), GraphicKind::Image);
  EXPECT_EQ(ItemOf("Caption").graphic->kind(), GraphicKind::Text);
  ASSERT_TRUE(ItemOf("Glow").clipped);
  // Outer starts at (560, 140) and Inner is 400 wide around (400, 400) inside it, so the mask
  // spans (760, 340) to (1160, 740). Glow is 600 wide and sticks out on both sides.
  EXPECT_EQ(ItemOf("Glow").clip.min(), (Vec2{760, 340}));
  EXPECT_EQ(ItemOf("Glow").clip.max(), (Vec2{1160, 740}));
  EXPECT_FALSE(ItemOf("Caption").clipped);

  world().DestroyImmediate(outerGroup);  // groups come and go at run time
  Order();
  // With the outer group gone, 0.8 * 0.5 = 0.4 is left.
  EXPECT_FLOAT_EQ(ItemOf("Glow").color.a, 0.4f);
  inner.GetComponent<CanvasGroup>()->SetAlpha(0);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Caption"})) << "nothing to draw when invisible";
}

}  // namespace
}  // namespace eng::test
