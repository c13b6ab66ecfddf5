/*
 * Drives the fill image, slider, toggle group, input field and scroll view through their setters
 * and through simulated taps, drags and typing. Each test reads the resulting state and, for the
 * interactive controls, the events gathered by a listener. Steps within a test build on one
 * another: a later expectation often depends on the value or event count left by the earlier ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/input_field.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/vertical_layout_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class ControlsTest : public UiFixture {};

TEST_F(ControlsTest, FillAmountStaysWithinZeroAndOne) {
  Image& bar = ImageWidget("Bar", {500, 500}, {300, 30});
  // Out of range values clamp to the nearer end, infinities included. NaN has no nearer end and
  // reads as 0.
  const std::vector<std::pair<float, float>> cases = {
      {0.25f, 0.25f}, {0, 0}, {1, 1}, {-1, 0}, {3, 1}, {kNaN, 0}, {kInf, 1}, {-kInf, 0}};
  for (const auto& [set, read] : cases) {
    bar.SetFillAmount(set);
    EXPECT_EQ(bar.fillAmount(), read) << "set " << set;
  }
}

TEST_F(ControlsTest, SliderKeepsItsValueLegalAndReportsRealChanges) {
  GameObject& o = Widget("Fps", {960, 540}, {400, 40});
  o.AddComponent<Image>();
  Slider& slider = o.AddComponent<Slider>();
  slider.SetMinValue(3);
  slider.SetMaxValue(6);
  std::vector<float> changes;
  slider.onValueChanged.Add([&](float v) { changes.push_back(v); });

  struct Case {
    float set;
    bool whole;
    float value;
  };
  // The rows share one slider and run in order. The last expects 5 because the row before left 5
  // there, and 4.5 becoming 5 pins halves to rounding up.
  const std::vector<Case> cases = {
      {5.7f, false, 5.7f}, {9, false, 6},   {-2, false, 3},
      {5.7f, true, 6},     {4.5f, true, 5}, {kNaN, true, 5},  // refused: the value stays
  };
  for (const Case& c : cases) {
    slider.SetWholeNumbers(c.whole);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.value) << "set " << c.set;
  }
  // Six rows give five reports: the clamped or rounded value is what is reported, and the refused
  // NaN adds none. Switching to whole numbers adds none either, as the slider then stands at 3.
  EXPECT_EQ(changes, (std::vector<float>{5.7f, 6, 3, 6, 5}));
  slider.SetValue(5);
  EXPECT_EQ(changes.size(), 5u) << "the same value again is no change";

  slider.SetWholeNumbers(false);
  // The slider is 400 wide around x 960, so its left edge is at 760 and this tap lands at 860.
  driver().Tap({760 + 400 * 0.25f, 540});  // a quarter along: 3 + 0.25 x 3
  EXPECT_FLOAT_EQ(slider.value(), 3.75f);
  driver().Drag({760 + 400 * 0.25f, 540}, {2000, 540}, 3);  // dragged past the end
  EXPECT_FLOAT_EQ(slider.value(), 6);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);

  // Counted afresh here because the number of reports made during the drag is not fixed by this
  // test.
  const std::size_t reported = changes.size();
  slider.SetMaxValue(4);  // the range closes in on the value: it moves, and says so
  EXPECT_FLOAT_EQ(slider.value(), 4);
  ASSERT_EQ(changes.size(), reported + 1);
  EXPECT_FLOAT_EQ(changes.back(), 4);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
  GameObject& holder = Widget("Tabs", {960, 540}, {600, 100});
  ToggleGroup& group = holder.AddComponent<ToggleGroup>();
  std::vector<std::string> changes;
  std::vector<Toggle*> tabs;
  for (int i = 0; i < 3; ++i) {
    GameObject& o =
        Widget("Tab" + std::to_string(i), {100.0f + 200.0f * i, 50}, {150, 80}, &holder);
    o.AddComponent<Image>();
    Toggle& t = o.AddComponent<Toggle>();
    t.SetGroup(&group);
    t.onValueChanged.Add(
        [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? " on" : " off")); });
    tabs.push_back(&t);
  }
  driver().Click("HUD/Tabs/Tab0");
  driver().Click("HUD/Tabs/Tab2");
  // The tab that loses its place reports before the one that takes it.
  EXPECT_EQ(changes, (std::vector<std::string>{"0 on", "0 off", "2 on"}));
  EXPECT_EQ(group.FirstActiveToggle(), tabs[2]);

  changes.clear();
  // Pressing the tab that is already on must also report nothing: the list checked below holds
  // only the later "2 off".
  driver().Click("HUD/Tabs/Tab2");
  EXPECT_TRUE(tabs[2]->isOn()) << "the group does not allow switching off";
  group.SetAllowSwitchOff(true);
  driver().Click("HUD/Tabs/Tab2");
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"2 off"}));

  // All tabs are off by now, so attaching the graphic hides it at once. Turning the tab on without
  // notifying still shows the graphic but leaves the change count at 1.
  Image& check = ImageWidget("Check", {50, 50}, {20, 20}, &tabs[1]->gameObject());
  tabs[1]->SetGraphic(&check);
  EXPECT_FALSE(check.enabled());
  tabs[1]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(check.enabled());
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(ControlsTest, InputFieldEndsItsEditWhenFocusLeaves) {
  GameObject& o = Widget("Console", {960, 540}, {600, 60});
  o.AddComponent<Image>();
  InputField& field = o.AddComponent<InputField>();
  field.SetCharacterLimit(6);
  Text& label = Widget("Label", {300, 30}, {600, 60}, &o).AddComponent<Text>();
  // The label covers the whole field, so as a raycast target it would lie between the tap and the
  // field's image.
  label.SetRaycastTarget(false);
  std::vector<std::string> ends;
  field.onEndEdit.Add([&](const std::string& text) { ends.push_back(text); });
  ImageWidget("Elsewhere", {200, 200}, {100, 100});

  driver().Tap({960, 540});
  ASSERT_TRUE(field.isFocused());
  // The limit of 6 counts characters, not bytes: g, i, v, two é and one ! fill it with 8 bytes,
  // and the other two ! are dropped.
  ui().TypeText("giv\x01\xC3\xA9\xC3\xA9!!!");  // a control byte is dropped; é is one character
  EXPECT_EQ(field.text(), "giv\xC3\xA9\xC3\xA9!");
  // Each erase takes one whole character: first the !, then both bytes of the last é, never
  // leaving half of one behind.
  ui().EraseText();
  ui().EraseText();
  EXPECT_EQ(field.text(), "giv\xC3\xA9");
  EXPECT_TRUE(ends.empty());

  driver().Tap({200, 200});
  EXPECT_FALSE(field.isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"giv\xC3\xA9"}));

  driver().Tap({960, 540});
  // Focusing again keeps the text, so the x is added after "givé". Submitting makes the second end
  // report, and hiding the field later must leave the count at two.
  ui().TypeText("x");
  ui().SubmitText();
  EXPECT_EQ(ends.back(), "giv\xC3\xA9x");
  field.ActivateInputField();
  field.gameObject().SetActive(false);  // hidden while focused: the focus goes, no edit ends
  EXPECT_EQ(ui().focusedInputField(), nullptr);
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(ControlsTest, ScrollViewNormalizedPositionsAndDrag) {
  GameObject& view = Widget("Shop", {960, 540}, {400, 300});
  view.AddComponent<Image>();
  ScrollView& scroll = view.AddComponent<ScrollView>();
  GameObject& content = CreateObject("Content", &view);
  RectTransform& rect = content.AddComponent<RectTransform>();
  rect.SetAnchors({0, 1}, {1, 1});  // the top edge of the view, full width
  rect.SetPivot({0.5f, 1});
  // The height anchors coincide, so the content is 900 tall in a view of 300, which leaves 600 to
  // scroll. Position 1 is therefore y 0, position 0 is y 600 and 0.5 is y 300.
  rect.SetSizeDelta({0, 900});
  rect.SetAnchoredPosition({});
  scroll.SetContent(&rect);
  std::vector<float> reported;
  scroll.onValueChanged.Add([&](Vec2 p) { reported.push_back(p.y); });

  EXPECT_FLOAT_EQ(scroll.verticalNormalizedPosition(), 1) << "at the top";
  EXPECT_FLOAT_EQ(scroll.horizontalNormalizedPosition(), 0) << "nothing to scroll sideways";
  scroll.SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(rect.anchoredPosition().y, 600, 1e-3f);
  scroll.SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(rect.anchoredPosition().y, 300, 1e-3f);
  // Back to the top, so that the drag starts from y 0: 120 of 600 is 0.2, and 1 - 0.2 gives 0.8.
  scroll.SetVerticalNormalizedPosition(1);

  driver().Drag({960, 500}, {960, 620}, 4);  // content up by 120 of the 600 hidden
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.8f, 1e-4f);
  // From y 120 a drag of 300 down would reach -180; it is held at 0, which is position 1.
  driver().Drag({960, 500}, {960, 200}, 4);  // down past the top: stops there
  EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);
  driver().Drag({960, 400}, {1200, 400}, 4);  // sideways is not allowed
  EXPECT_NEAR(rect.anchoredPosition().x, 0, 1e-4f);
  ASSERT_FALSE(reported.empty());
  EXPECT_NEAR(reported.back(), 1, 1e-4f);
}

}  // namespace
}  // namespace eng::test
