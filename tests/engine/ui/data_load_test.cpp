/*
 * Builds widgets from JSON scene text and checks that loading gives them their fields, their bound
 * calls and a usable error when the data is wrong. The HUD test loads one tree, drives it with
 * simulated taps, and reads the outcome from a recorder component that the data names as the
 * target of the calls. The bad-data test collects loader messages instead of objects. The last
 * test needs no world: it asks the type registry which types can be created from data.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/data/data_error.h"
#include "engine/data/object_tree_builder.h"
#include "engine/data/type_registry.h"
#include "engine/ui/pointer_event_bindings.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/probes.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/json_tree.h"

namespace eng::test {
namespace {

// Widgets built from scene data, as the HUD is.
class UiDataTest : public WorldFixture {
 protected:
  // The name passed as the last argument stands for the source of the text; the bad-data test
  // expects to find it in the loader's messages.
  GameObject& Build(const char* text) { return BuildTree(world(), text, "hud.json"); }

  // Counterpart of Build for text that is expected to be refused: it hands back the message rather
  // than an object, so a test can search it.
  std::string ErrorOf(const char* text) { return BuildTreeError(world(), text, "hud.json"); }
};

// The widgets refer to the recorder by the id "input", not by its name or path. Jump hangs from
// the lower right corner, while Buy and Music leave their anchors out and sit 200 units below and
// above the centre. The fill of 1.7 is out of range on purpose, to show that loading clamps it.
constexpr const char* kHud = R"({"name": "HUD", "components": [
    {"type": "Eng.RectTransform"}, {"type": "Eng.Canvas", "fields": {"sortingOrder": 2}},
    {"type": "Eng.CanvasRaycaster"}],
  "children": [
    {"name": "Input", "id": "input", "components": [{"type": "Test.UiRecorder"}]},
    {"name": "Jump", "components": [
      {"type": "Eng.RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0],
                                               "sizeDelta": [120, 120],
                                               "anchoredPosition": [-100, 100]}},
      {"type": "Eng.Image", "fields": {"sprite": "jump", "fillAmount": 1.7, "type": "Filled",
                                       "fillMethod": "Radial360", "fillOrigin": "Top"}},
      {"type": "Eng.PointerEventBindings", "fields": {"bindings": [
        {"event": "PointerDown", "target": {"object": "input"}, "operation": "Pressed"},
        {"event": "PointerUp", "target": {"object": "input"}, "operation": "Note",
         "string": "released"}]}}]},
    {"name": "Buy", "components": [
      {"type": "Eng.RectTransform", "fields": {"anchoredPosition": [0, -200]}},
      {"type": "Eng.Image"},
      {"type": "Eng.Button", "fields": {"onClick": [
        {"target": {"object": "input"}, "operation": "Count", "int": 10}]}}]},
    {"name": "Music", "components": [
      {"type": "Eng.RectTransform", "fields": {"anchoredPosition": [0, 200]}},
      {"type": "Eng.Image"},
      {"type": "Eng.Toggle", "fields": {"onValueChanged": [
        {"target": {"object": "input"}, "operation": "Flag"},
        {"target": {"object": "input"}, "operation": "Flag", "bool": true,
         "useEventValue": false}]}}]}]})";

// The order of taps matters, because each check compares the recorder's whole log since it was
// last cleared.
TEST_F(UiDataTest, HudWidgetsLoadWithTheirFieldsAndBoundCalls) {
  GameObject& hud = Build(kHud);
  // This fixture derives from WorldFixture and makes its own driver, so the driver is given Step
  // as the way to advance the world.
  UiTestDriver driver(world(), [this] { Step(); });
  // Kept as a reference, so later reads of the log see what the taps have added since.
  Recorder& input = *hud.transform().Find("Input")->gameObject().GetComponent<Recorder>();

  GameObject& jump = *driver.Find("HUD/Jump");
  // On a 1920 x 1080 screen the lower right anchor is (1920, 0), and the offset of (-100, 100)
  // puts the centre at (1820, 100).
  EXPECT_EQ(driver.CenterOf("HUD/Jump"), (Vec2{1820, 100})) << "anchored to the lower right";
  const Image& icon = *jump.GetComponent<Image>();
  EXPECT_EQ(icon.sprite(), "jump");
  EXPECT_EQ(icon.fillAmount(), 1) << "a loaded fill is kept within 0..1 too";
  EXPECT_EQ(icon.fillMethod(), FillMethod::Radial360);
  EXPECT_EQ(icon.fillOrigin(), FillOrigin::Top);

  driver.PressDown("HUD/Jump");
  EXPECT_EQ(input.log, (std::vector<std::string>{"pressed"}));
  EXPECT_EQ(input.pressedAt, (Vec2{1820, 100})) << "the operation got the pointer event data";
  driver.PressUp("HUD/Jump");
  // Buy is tapped by position: its offset of (0, -200) from the centre (960, 540) puts it at (960,
  // 340). Its call carries the written number 10, which the log shows as "count 10".
  driver.Tap({960, 540 - 200});
  EXPECT_EQ(input.log, (std::vector<std::string>{"pressed", "released", "count 10"}));

  // Emptied so that the entries of the two toggle clicks can be compared on their own.
  input.log.clear();
  driver.Click("HUD/Music");
  driver.Click("HUD/Music");
  // Each click runs both bound calls in the order written. The first click turns the toggle on and
  // logs on, on; the second turns it off, so the first call logs off while the second still logs
  // its fixed true.
  EXPECT_EQ(input.log, (std::vector<std::string>{"flag on", "flag on", "flag off", "flag on"}))
      << "the toggle's own value, unless the call keeps the value written in data";
}

// Covers four kinds of mistake: an unknown enum value, a field name the type does not have, a
// reference to an id that no object carries, and an unknown pointer event. The message has to hold
// both the offending word and the source name, so that a data author can find the place.
TEST_F(UiDataTest, BadWidgetDataNamesTheField) {
  struct Case {
    const char* node;
    const char* mentions;
  };
  const std::vector<Case> cases = {
      {R"({"name": "A", "components": [{"type": "Eng.Image",
          "fields": {"fillMethod": "Diagonal"}}]})",
       "fillMethod"},
      {R"({"name": "A", "components": [{"type": "Eng.Image", "fields": {"fillAmont": 1}}]})",
       "fillAmont"},
      {R"({"name": "A", "components": [{"type": "Eng.Button",
          "fields": {"onClick": [{"target": {"object": "nobody"}, "operation": "Go"}]}}]})",
       "nobody"},
      {R"({"name": "A", "components": [{"type": "Eng.PointerEventBindings",
          "fields": {"bindings": [{"event": "Hover"}]}}]})",
       "event"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.node);
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    EXPECT_NE(error.find("hud.json"), std::string::npos) << error;
  }
}

TEST(UiTypes, EveryWidgetIsRegisteredForData) {
  for (const char* name : {"Eng.RectTransform",
                           "Eng.Canvas",
                           "Eng.CanvasRaycaster",
                           "Eng.CanvasGroup",
                           "Eng.RectMask",
                           "Eng.Image",
                           "Eng.Text",
                           "Eng.Button",
                           "Eng.Toggle",
                           "Eng.ToggleGroup",
                           "Eng.Slider",
                           "Eng.InputField",
                           "Eng.ScrollView",
                           "Eng.HorizontalLayoutGroup",
                           "Eng.VerticalLayoutGroup",
                           "Eng.GridLayoutGroup",
                           "Eng.LayoutElement",
                           "Eng.ContentSizeFitter",
                           "Eng.VirtualJoystick",
                           "Eng.PointerEventBindings"}) {
    const TypeInfo* type = TypeRegistry::Find(name);
    // ASSERT rather than EXPECT, because the pointer is dereferenced next; a missing type
    // therefore ends the test at that name.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_TRUE(type->create) << name << " can be placed in data";
    EXPECT_TRUE(TypeRegistry::IsA(*type, "Eng.Component")) << name;
  }
  // Base types are still registered, so lookups by name find them, but they have no create
  // function and so cannot be placed in data.
  for (const char* abstract : {"Eng.Graphic", "Eng.Selectable", "Eng.LayoutGroup"}) {
    const TypeInfo* type = TypeRegistry::Find(abstract);
    ASSERT_NE(type, nullptr) << abstract;
    EXPECT_FALSE(type->create) << abstract << " is only a base";
  }
}

}  // namespace
}  // namespace eng::test
