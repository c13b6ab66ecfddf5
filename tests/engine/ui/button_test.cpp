/*
 * Presses buttons through the UI driver, by screen position and by object path, and counts or
 * records what their click lists run. The tests cover when a press counts as a click, the order of
 * bound calls and listeners, and lists that change or lose their button while running. Listeners
 * share state with the test by reference, so locals they capture must outlive the presses.
 */
#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/probes.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

class ButtonTest : public UiFixture {};

TEST_F(ButtonTest, OnlyAnAvailableButtonClicks) {
  struct Case {
    const char* what;
    std::function<void(Button&, GameObject& panel)> setUp;
    int clicksPerPress;
  };
  const std::vector<Case> cases = {
      {"available", [](Button&, GameObject&) {}, 1},
      {"object hidden", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }, 0},
      {"panel above hidden", [](Button&, GameObject& p) { p.SetActive(false); }, 0},
      {"button disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }, 0},
      {"not interactable", [](Button& b, GameObject&) { b.SetInteractable(false); }, 0},
      {"group above not interactable",
       [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>().SetInteractable(false); }, 0},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // Panels are 200 wide and 250 apart, so neighbours never overlap: the first two are centred at
    // x 200 and 450. The button sits at the middle of its panel, so a tap at this point meets it.
    const Vec2 at{200.0f + 250.0f * static_cast<float>(i), 500};
    const std::string name = "Panel" + std::to_string(i);
    GameObject& panel = Widget(name, at, {200, 200});
    Button& button = ButtonWidget("Button", {100, 100}, {100, 50}, &panel);
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    c.setUp(button, panel);

    driver().Tap(at);
    EXPECT_EQ(clicks, c.clicksPerPress) << "tap";
    driver().Click("HUD/" + name + "/Button");
    // The count carries over from the tap: an available button goes from 1 to 2, the rest stay at
    // 0.
    EXPECT_EQ(clicks, 2 * c.clicksPerPress) << "press by path";
  }
}

TEST_F(ButtonTest, ClickListRunsBoundCallsThenListenersInOrder) {
  GameObject& target = CreateObject("Target");
  Recorder& recorder = target.AddComponent<Recorder>();
  Button& button = ButtonWidget("Go", {500, 500}, {100, 100});
  UiCall call;
  call.target = &target;
  call.operation = "Note";
  call.stringArg = "bound";
  button.onClick.SetCalls({call});

  // An alias of the recorder's own log, so the bound call and the listeners write into one
  // sequence that shows their order.
  std::vector<std::string>& order = recorder.log;
  // Tokens are declared ahead of the listeners that capture them by reference, since each gets its
  // value only after Add returns. Zero stands for not yet added, which makes the last listener add
  // "late" just once.
  EventToken b = 0;
  EventToken late = 0;
  button.onClick.Add([&] {
    order.push_back("a");
    button.onClick.Remove(b);  // b is later in this very click: skipped
  });
  b = button.onClick.Add([&] { order.push_back("b"); });
  EventToken self = 0;
  self = button.onClick.Add([&] {
    order.push_back("once");
    button.onClick.Remove(self);
  });
  button.onClick.Add([&] {
    order.push_back("c");
    if (!late) late = button.onClick.Add([&] { order.push_back("late"); });  // next click
  });

  driver().Tap({500, 500});
  EXPECT_EQ(order, (std::vector<std::string>{"bound", "a", "once", "c"}));
  order.clear();
  driver().Tap({500, 500});
  EXPECT_EQ(order, (std::vector<std::string>{"bound", "a", "c", "late"}));
  EXPECT_EQ(button.onClick.listenerCount(), 3);  // a, c and late
}

TEST_F(ButtonTest, ListenerThatDestroysTheButtonEndsTheClick) {
  Button& button = ButtonWidget("Close", {300, 300}, {100, 100});
  int after = 0;
  // After this runs the button reference dangles, so the rest of the test looks only at the
  // counter and at the world by path.
  button.onClick.Add([&] { world().DestroyImmediate(button.gameObject()); });
  button.onClick.Add([&] { ++after; });
  driver().Tap({300, 300});
  EXPECT_EQ(after, 0);
  EXPECT_EQ(world().Find("/HUD/Close"), nullptr);
}

}  // namespace
}  // namespace eng::test
