#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/scroll_view.h"
#include "tests/engine/ui/probes.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

using Events = std::vector<std::string>;

class PointerEventsTest : public UiFixture {
 protected:
  Probe& ProbeWidget(std::string name, Vec2 center, Vec2 size, GameObject* parent = nullptr) {
    return ImageWidget(std::move(name), center, size, parent).gameObject().AddComponent<Probe>();
  }
};

TEST_F(PointerEventsTest, HoldByPathPairsOneDownWithOneUp) {
  Probe& jump = ProbeWidget("Jump", {1700, 200}, {120, 120});
  driver().PressDown("HUD/Jump");
  driver().PressDown("HUD/Jump");  // a second down while held is not a second press
  Step(30);
  EXPECT_EQ(jump.events, (Events{"down"}));
  EXPECT_EQ(jump.lastPosition, (Vec2{1700, 200})) << "pressed at the control's centre";
  EXPECT_LT(jump.pointerIds.front(), 0) << "path presses never share a finger's id";

  driver().PressUp("HUD/Jump");
  EXPECT_EQ(jump.events, (Events{"down", "up", "click"}));
  driver().PressUp("HUD/Jump");  // an up without its down does nothing
  EXPECT_EQ(jump.events.size(), 3u);
}

// Counts the frames whose Update finds the probe pressed: what a game reading a held button sees.
class HeldWatcher : public Component {
 public:
  Probe* probe = nullptr;
  int heldFrames = 0;
  void Update() override {
    if (probe && !probe->events.empty() && probe->events.back() == "down") ++heldFrames;
  }
};

// A press and its release in one frame (a quick mouse click, a script's down and up at once):
// the game sees the press in that frame and the release with its click in the next.
TEST_F(PointerEventsTest, DownAndUpQueuedInOneFrameStillClick) {
  Probe& jump = ProbeWidget("Jump", {1700, 200}, {120, 120});
  HeldWatcher& watcher = CreateObject("Watcher").AddComponent<HeldWatcher>();
  watcher.probe = &jump;
  input().QueueUiButton("HUD/Jump", true);
  input().QueueUiButton("HUD/Jump", false);
  Step();
  EXPECT_EQ(jump.events, (Events{"down"}));
  Step();
  EXPECT_EQ(jump.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(watcher.heldFrames, 1);
}

// A key stands for a finger on its control: a panel drawn over the control takes it, as it would
// take a tap there, while a script's press by path still reaches the control. The control's own
// parts over its centre, and what it lies on, do not count as covering it.
TEST_F(PointerEventsTest, AKeysPressDoesNotReachThroughAPanelDrawnOverItsControl) {
  Probe& jump = ProbeWidget("Jump", {1700, 200}, {120, 120});
  ImageWidget("Icon", {60, 60}, {40, 40}, &jump.gameObject());
  Canvas& overlay = RootCanvas("Minigame", 26);
  ImageWidget("Shade", {960, 540}, {1920, 1080}, &overlay.gameObject());
  struct Case {
    const char* name;
    bool overlayShown, byKey;
    int downs;
  };
  const Case cases[] = {
      {"a key under the open panel", true, true, 0},
      {"a script's press under the open panel", true, false, 1},
      {"a key once the panel is closed", false, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    overlay.gameObject().SetActive(c.overlayShown);
    jump.events.clear();
    log().Clear();
    input().QueueUiButton("HUD/Jump", true, c.byKey);
    Step();
    input().QueueUiButton("HUD/Jump", false, c.byKey);
    Step();
    EXPECT_EQ(jump.Count("down"), c.downs);
    EXPECT_EQ(jump.Count("click"), c.downs);
    EXPECT_EQ(log().Contains("lies under 'Shade'"), c.downs == 0);
  }
}

// A key bound to the controls of several panels, only one of them on screen at a time, is one
// press: quiet when one of its controls takes it, and a single line when none can.
TEST_F(PointerEventsTest, AKeyOfSeveralControlsIsAnsweredAsOnePress) {
  Probe& jump = ProbeWidget("Jump", {1700, 200}, {120, 120});
  Probe& stop = ProbeWidget("Stop", {960, 200}, {120, 120});
  struct Case {
    const char* name;
    std::vector<std::string> paths;
    bool stopShown;
    int jumps, stops;
    std::size_t infos, warnings;
    const char* said;  // in the one line, when one is written
  };
  const Case cases[] = {
      {"the shown one takes it, the missing stay quiet",
       {"HUD/Gone", "HUD/Jump", "HUD/AlsoGone"},
       true,
       1,
       0,
       0,
       0,
       nullptr},
      {"the hidden one stays quiet too", {"HUD/Stop", "HUD/Jump"}, false, 1, 0, 0, 0, nullptr},
      {"none can: one line, naming the one that is there",
       {"HUD/Gone", "HUD/Stop", "HUD/AlsoGone"},
       false,
       0,
       0,
       1,
       0,
       "\"HUD/Stop\" is hidden"},
      {"none is in this scene: one line",
       {"HUD/Gone", "HUD/AlsoGone"},
       true,
       0,
       0,
       1,
       0,
       "none of its 2 controls; no control at \"HUD/Gone\""},
      {"a key of one control that is not there still warns",
       {"HUD/Gone"},
       true,
       0,
       0,
       0,
       1,
       "no control at \"HUD/Gone\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    stop.gameObject().SetActive(c.stopShown);
    jump.events.clear();
    stop.events.clear();
    log().Clear();
    for (const std::string& path : c.paths) input().QueueUiButton(path, true, true);
    Step();
    for (const std::string& path : c.paths) input().QueueUiButton(path, false, true);
    Step();
    EXPECT_EQ(jump.Count("click"), c.jumps);
    EXPECT_EQ(stop.Count("click"), c.stops);
    EXPECT_EQ(log().Count(LogLevel::Info), c.infos);
    EXPECT_EQ(log().Count(LogLevel::Warning), c.warnings);
    if (c.said) {
      ASSERT_FALSE(log().Lines().empty());
      EXPECT_TRUE(log().Contains(c.said)) << log().Lines().front().text;
    }
  }
}

TEST_F(PointerEventsTest, PathsNameRootsOrControlsUnderARootCanvas) {
  GameObject& panel = Widget("Controls", {960, 540}, {800, 400});
  Probe& fire = ProbeWidget("Fire", {100, 100}, {80, 80}, &panel);
  EXPECT_EQ(ui().FindControl("HUD/Controls/Fire"), &fire.gameObject());
  EXPECT_EQ(ui().FindControl("/HUD/Controls/Fire"), &fire.gameObject());
  EXPECT_EQ(ui().FindControl("Controls/Fire"), &fire.gameObject()) << "below the root canvas";
  EXPECT_EQ(ui().FindControl("Controls/Nope"), nullptr);

  driver().Click("Controls/Fire");
  EXPECT_EQ(fire.Count("click"), 1);

  log().Clear();
  EXPECT_FALSE(driver().Click("HUD/Controls/Fier"));
  EXPECT_TRUE(log().Contains("no control at \"HUD/Controls/Fier\""));
  panel.SetActive(false);
  EXPECT_FALSE(driver().Click("HUD/Controls/Fire"));
  EXPECT_EQ(fire.Count("down"), 1) << "a hidden control is not pressed";
  EXPECT_EQ(log().Count(LogLevel::Warning), 1u) << "hidden is not a mistake in the path";
}

TEST_F(PointerEventsTest, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt) {
  Probe& a = ProbeWidget("A", {300, 300}, {100, 100});
  Probe& b = ProbeWidget("B", {700, 300}, {100, 100});

  driver().TouchDown({300, 300});
  Step(10);                      // held
  driver().TouchUp({700, 300});  // lifted over B
  EXPECT_EQ(a.events, (Events{"down", "begin", "drag", "up", "end"}))
      << "moving 400 px while lifting drags; the release still goes to A";
  EXPECT_TRUE(b.events.empty());

  a.events.clear();
  driver().Tap({305, 295});
  EXPECT_EQ(a.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(a.lastPressPosition, (Vec2{305, 295}));
}

TEST_F(PointerEventsTest, FingersAreIndependent) {
  Probe& a = ProbeWidget("A", {300, 300}, {100, 100});
  Probe& b = ProbeWidget("B", {700, 300}, {100, 100});
  driver().TouchDown({300, 300}, 0);
  driver().TouchDown({700, 300}, 1);
  driver().TouchUp({700, 300}, 1);
  EXPECT_EQ(a.events, (Events{"down"}));
  EXPECT_EQ(b.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(b.pointerIds, (std::vector<int>{1, 1, 1}));
  driver().TouchUp({300, 300}, 0);
  EXPECT_EQ(a.events, (Events{"down", "up", "click"}));
}

TEST_F(PointerEventsTest, TouchDownAndUpWithinOneFrameIsATap) {
  Probe& a = ProbeWidget("A", {300, 300}, {100, 100});
  // The input state only ever shows this finger as ended; the press must not be lost.
  world().pollEvents = [](World& w) {
    w.input().TouchDown(0, {300, 300});
    w.input().TouchUp(0, {300, 300});
  };
  HeldWatcher& watcher = CreateObject("Watcher").AddComponent<HeldWatcher>();
  watcher.probe = &a;
  Step();
  world().pollEvents = nullptr;
  EXPECT_EQ(a.events, (Events{"down"}));
  Step();
  EXPECT_EQ(a.events, (Events{"down", "up", "click"}));
  EXPECT_EQ(watcher.heldFrames, 1);
  // The next click of the same finger starts afresh.
  world().pollEvents = [](World& w) {
    w.input().TouchDown(0, {300, 300});
    w.input().TouchUp(0, {300, 300});
  };
  Step();
  world().pollEvents = nullptr;
  Step();
  EXPECT_EQ(a.Count("click"), 2);
  EXPECT_EQ(watcher.heldFrames, 2);
}

TEST_F(PointerEventsTest, FocusLossCancelsHeldPointersWithoutClicks) {
  Probe& a = ProbeWidget("A", {300, 300}, {100, 100});
  driver().TouchDown({300, 300});
  world().pollEvents = [](World& w) { w.input().ReleaseAll(); };
  Step();
  world().pollEvents = nullptr;
  EXPECT_EQ(a.events, (Events{"down", "up"}));
}

TEST_F(PointerEventsTest, DragPastTheThresholdGoesToTheDragHandlerAndCancelsTheClick) {
  GameObject& view = Widget("View", {960, 540}, {400, 400});
  view.AddComponent<Image>();
  view.AddComponent<Probe>();  // takes drags (and everything else) for the list
  GameObject& row = Widget("Row", {200, 200}, {300, 80}, &view);
  row.AddComponent<Image>();
  PressProbe& rowPress = row.AddComponent<PressProbe>();
  Button& rowButton = row.AddComponent<Button>();
  int clicks = 0;
  rowButton.onClick.Add([&] { ++clicks; });
  Probe& list = *view.GetComponent<Probe>();

  driver().Drag({960, 540}, {960, 545}, 2);  // 5 px: under the threshold
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.Count("begin"), 0);

  driver().Drag({960, 540}, {960, 600}, 3);
  EXPECT_EQ(clicks, 1) << "a drag taken by the list is not a click on the row";
  EXPECT_EQ(rowPress.events, (Events{"down", "up", "down", "up"}));
  EXPECT_EQ(list.Count("begin"), 1);
  EXPECT_EQ(list.Count("drag"), 3);
  EXPECT_EQ(list.Count("end"), 1);
}

}  // namespace
}  // namespace eng::test
