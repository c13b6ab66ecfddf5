// The text dropdown: its list opens on a tap, a pick chooses and closes, a tap elsewhere only
// closes, and the chosen index always names an option.
#include "engine/ui/dropdown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/engine/ui/probes.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/json_tree.h"

namespace eng::test {
namespace {

// The middle of the 1920 x 1080 screen, where a dropdown stands unless a test moves it.
constexpr Vec2 kCenter{960, 540};
// Shared by the control, its caption and the row arithmetic in RowCenter, so a change here moves
// the taps along with the widgets.
constexpr Vec2 kSize{300, 40};

// Holds what a test reads back after its taps. caption is set by MakeDropdown and is null before
// it; a second dropdown in the same test would replace it and record into the same changes.
class DropdownTest : public UiFixture {
 protected:
  // A 300 x 40 dropdown centred on the screen with a caption, three options and the changes it
  // raises recorded.
  Dropdown& MakeDropdown(Vec2 center = kCenter,
                         std::vector<std::string> texts = {"Thug", "Brute", "Sniper"}) {
    GameObject& o = ImageWidget("Choice", center, kSize).gameObject();
    Dropdown& d = o.AddComponent<Dropdown>();
    GameObject& label = Widget("Label", {150, 20}, kSize, &o);
    caption = &label.AddComponent<Text>();
    // The caption covers the whole control, so it is taken out of hit testing and a tap in the
    // middle lands on the control itself.
    caption->SetRaycastTarget(false);
    d.SetCaptionText(caption);
    d.AddOptions(texts);
    // Added after the options, so the list starts empty whatever filling the options may raise.
    d.onValueChanged.Add([this](int v) { changes.push_back(v); });
    return d;
  }

  // Row i of an open list, centred below the control (rows as tall as the control).
  static Vec2 RowCenter(int i, Vec2 center = kCenter) {
    // With the control at y 540 its lower edge is 520, which gives row centres at 500, 460 and 420
    // for rows 0, 1 and 2. This does not hold for a list that opens upward or has its own row
    // height.
    return {center.x, center.y - kSize.y / 2 - kSize.y * (static_cast<float>(i) + 0.5f)};
  }

  // Returns the row labels in child order. A closed list and an open list without rows both give
  // an empty result, so tests check isExpanded as well.
  std::vector<std::string> RowTexts(Dropdown& d) {
    std::vector<std::string> texts;
    const Transform* list = d.transform().Find("Dropdown List");
    if (!list) return texts;
    for (const Transform* row : list->children()) {
      texts.push_back(row->Find("Label")->gameObject().GetComponent<Text>()->text());
    }
    return texts;
  }

  Text* caption = nullptr;
  std::vector<int> changes;
};

TEST_F(DropdownTest, ATapOpensTheListOfEveryOptionAndAPickChoosesAndCloses) {
  Dropdown& d = MakeDropdown();
  EXPECT_EQ(caption->text(), "Thug");
  EXPECT_FALSE(d.isExpanded());

  driver().Tap(kCenter);
  // The next tap aims at a row, which makes sense only with an open list, so the test stops here
  // if the list did not open.
  ASSERT_TRUE(d.isExpanded());
  EXPECT_EQ(RowTexts(d), (std::vector<std::string>{"Thug", "Brute", "Sniper"}));

  driver().Tap(RowCenter(2));
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(caption->text(), "Sniper");
  EXPECT_EQ(changes, (std::vector<int>{2}));
  EXPECT_EQ(d.transform().Find("Dropdown List"), nullptr) << "the list is gone after the frame";

  driver().Tap(kCenter);
  driver().Tap(RowCenter(2));
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(changes, (std::vector<int>{2})) << "picking the chosen option again is no change";

  driver().Tap(kCenter);
  driver().Tap(RowCenter(0));
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(changes, (std::vector<int>{2, 0}));
}

TEST_F(DropdownTest, ATapOutsideOnlyClosesAndReachesNothingUnderneath) {
  Dropdown& d = MakeDropdown();
  // Placed well away from the control and its rows, so a tap on it counts as outside the list.
  Button& other = ButtonWidget("Other", {200, 200}, {100, 100});
  int clicks = 0;
  other.onClick.Add([&] { ++clicks; });

  driver().Tap(kCenter);
  ASSERT_TRUE(d.isExpanded());
  driver().Tap({200, 200});
  EXPECT_FALSE(d.isExpanded());
  EXPECT_EQ(clicks, 0) << "the tap that closes the list is not a tap on what lies below";
  EXPECT_EQ(d.value(), 0);
  EXPECT_TRUE(changes.empty());

  driver().Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "with the list closed, taps reach the screen again";

  driver().Tap(kCenter);
  driver().Tap(kCenter);  // on the control itself, which the open list's catcher covers
  EXPECT_FALSE(d.isExpanded());
}

TEST_F(DropdownTest, TheOpenListIsOnTopOfOtherCanvasesForTapsAndDrawing) {
  Dropdown& d = MakeDropdown();
  Canvas& overlay = RootCanvas("Overlay", 500);
  // Row 1 spans y 440 to 480, and this button covers 430 to 490 on a canvas of order 500. Without
  // a list above that order, the button would take the tap meant for the row.
  Button& cover = ButtonWidget("Cover", RowCenter(1), {400, 60}, &overlay.gameObject());
  int clicks = 0;
  cover.onClick.Add([&] { ++clicks; });

  driver().Tap(kCenter);
  ASSERT_TRUE(d.isExpanded());
  std::vector<UiDrawItem> items;
  ui().CollectDrawItems(items);
  // Guards the back() calls below, which are undefined on an empty vector.
  ASSERT_FALSE(items.empty());
  // The control's caption is called Label too, so the name alone does not show that a row was
  // drawn last; the sorting order checked next does.
  EXPECT_EQ(items.back().graphic->gameObject().name(), "Label");
  EXPECT_EQ(items.back().sortingOrder, Dropdown::kListSortingOrder);

  driver().Tap(RowCenter(1));
  EXPECT_EQ(d.value(), 1);
  EXPECT_EQ(clicks, 0);
}

TEST_F(DropdownTest, ScriptsCanOpenAndPickByPath) {
  Dropdown& d = MakeDropdown();
  EXPECT_TRUE(driver().Click("HUD/Choice"));
  ASSERT_TRUE(d.isExpanded());
  // Scripts depend on these object names: the list is a child of the control, and its rows are
  // numbered from 0, so "Item 1" is the second option.
  EXPECT_TRUE(driver().Click("HUD/Choice/Dropdown List/Item 1"));
  EXPECT_EQ(d.value(), 1);
  EXPECT_FALSE(d.isExpanded());
}

TEST_F(DropdownTest, NearTheBottomOfTheScreenTheListOpensUpward) {
  // The control's lower edge is at 40, while three rows need 120 units, so a list opening downward
  // would run off the screen.
  const Vec2 low{960, 60};
  Dropdown& d = MakeDropdown(low);
  driver().Tap(low);
  ASSERT_TRUE(d.isExpanded());
  // Rows counted from the top of the list, which now sits on the control's top edge.
  const Vec2 top{low.x, low.y + kSize.y / 2 + 3 * kSize.y};
  // The top of the list is 60 + 20 + 120 = 200, and two and a half rows down is y 100. That is the
  // middle of the last row, the one next to the control.
  driver().Tap({top.x, top.y - kSize.y * 2.5f});
  EXPECT_EQ(d.value(), 2);
}

TEST_F(DropdownTest, ControlThatCannotBeUsedDoesNotOpen) {
  Dropdown& d = MakeDropdown();
  d.SetInteractable(false);
  driver().Tap(kCenter);
  EXPECT_FALSE(d.isExpanded());
  // The same tap now opens the list, which shows that the flag alone held it back before.
  d.SetInteractable(true);
  driver().Tap(kCenter);
  EXPECT_TRUE(d.isExpanded());
}

TEST_F(DropdownTest, HidingTheControlTakesItsOpenListAndCatcherAway) {
  Dropdown& d = MakeDropdown();
  Button& other = ButtonWidget("Other", {200, 200}, {100, 100});
  int clicks = 0;
  other.onClick.Add([&] { ++clicks; });
  driver().Tap(kCenter);
  ASSERT_TRUE(d.isExpanded());
  d.gameObject().SetActive(false);
  // Read without stepping a frame after the control is hidden, so the list has to count as closed
  // at once.
  EXPECT_FALSE(d.isExpanded());
  driver().Tap({200, 200});
  EXPECT_EQ(clicks, 1) << "no catcher is left behind to swallow taps";
  EXPECT_EQ(hud().transform().Find("Blocker"), nullptr);
}

TEST_F(DropdownTest, OptionsAddedAndClearedKeepTheValueLegal) {
  Dropdown& d = MakeDropdown();
  d.SetValue(2);
  // SetValue has just raised a change. It is dropped so that the later check for no changes speaks
  // of AddOption and ClearOptions alone.
  changes.clear();
  d.AddOption("Boss");
  EXPECT_EQ(d.value(), 2) << "adding keeps the choice";
  EXPECT_EQ(d.options().size(), 4u);

  driver().Tap(kCenter);
  ASSERT_TRUE(d.isExpanded());
  d.ClearOptions();
  EXPECT_FALSE(d.isExpanded()) << "an open list would show options that are gone";
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(caption->text(), "");
  EXPECT_TRUE(changes.empty()) << "clearing resets the value without a change event";

  driver().Tap(kCenter);
  EXPECT_TRUE(d.isExpanded()) << "an empty list still opens, and closes on a tap outside";
  EXPECT_TRUE(RowTexts(d).empty());
  driver().Tap({100, 1000});
  EXPECT_FALSE(d.isExpanded());

  d.AddOptions(std::vector<std::string>{"Drone", "Car"});
  // The value stayed 0 while there were no options, so the first new one becomes the caption
  // without a pick.
  EXPECT_EQ(caption->text(), "Drone");
}

TEST_F(DropdownTest, TheValueIsClampedToTheOptions) {
  Dropdown& d = MakeDropdown();
  struct Case {
    int set;
    int value;
  };
  // The cases run in this order on one dropdown with legal values 0 to 2, and the changes checked
  // below depend on it. Going from 0, the value moves to 1, 0 and 2, while the last two cases
  // leave it at 2 and raise nothing.
  const std::vector<Case> cases = {{1, 1}, {-3, 0}, {99, 2}, {2, 2}, {3, 2}};
  for (const Case& c : cases) {
    d.SetValue(c.set);
    EXPECT_EQ(d.value(), c.value) << "set " << c.set;
  }
  EXPECT_EQ(changes, (std::vector<int>{1, 0, 2})) << "only real changes are raised";
  // This moves the value from 2 to 0, a real change, yet the count of recorded changes stays at 3.
  d.SetValueWithoutNotify(-1);
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(changes.size(), 3u);

  d.ClearOptions();
  d.SetValue(5);
  EXPECT_EQ(d.value(), 0) << "without options the value is 0";
}

// The data asks for value 7 with two options, so loading has to bring it down to 1, the last
// index, and show "B". The log ends up holding just the later pick, so the bound call does not run
// for the loaded value.
TEST_F(DropdownTest, LoadedDropdownClampsItsValueAndCallsItsBoundOperations) {
  GameObject& root = BuildTree(world(), R"({"name": "Panel", "components": [
      {"type": "Eng.RectTransform"}, {"type": "Eng.Canvas"}, {"type": "Eng.CanvasRaycaster"}],
    "children": [
      {"name": "Input", "id": "input", "components": [{"type": "Test.UiRecorder"}]},
      {"name": "Pick", "components": [
        {"type": "Eng.RectTransform", "fields": {"sizeDelta": [300, 40]}},
        {"type": "Eng.Image"},
        {"type": "Eng.Dropdown", "fields": {"options": ["A", "B"], "value": 7,
          "captionText": {"component": "caption"}, "itemHeight": 50,
          "onValueChanged": [{"target": {"object": "input"}, "operation": "Count"}]}}],
        "children": [{"name": "Caption", "id": "caption", "components": [
          {"type": "Eng.RectTransform"}, {"type": "Eng.Text"}]}]}]})",
                               "panel.json");
  Dropdown& d = *root.transform().Find("Pick")->gameObject().GetComponent<Dropdown>();
  const Text& shown = *root.transform().Find("Pick/Caption")->gameObject().GetComponent<Text>();
  EXPECT_EQ(d.value(), 1);
  EXPECT_EQ(shown.text(), "B");

  driver().Tap(kCenter);
  ASSERT_TRUE(d.isExpanded());
  // The control's lower edge is 520, so the first row reaches from 520 to 470 and is hit in its
  // middle at 495. RowCenter is not used because it counts in rows of 40.
  driver().Tap({kCenter.x, kCenter.y - 20 - 25});  // the first 50-unit row
  EXPECT_EQ(d.value(), 0);
  const Recorder& input = *root.transform().Find("Input")->gameObject().GetComponent<Recorder>();
  EXPECT_EQ(input.log, (std::vector<std::string>{"count 0"}));
}

}  // namespace
}  // namespace eng::test
