// Counts every heap allocation to hold a HUD in play, with a finger on the stick, a held button,
// a dragged list and the window's draw list, to "nothing once warm".
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/virtual_joystick.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/alloc_counter.h"

namespace eng::test {
namespace {

class SteadyStateTest : public UiFixture {};

TEST_F(SteadyStateTest, AHudInPlayAllocatesNothingOnceWarm) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  GameObject& stick = Widget("Stick", {300, 300}, {200, 200});
  stick.AddComponent<Image>();
  VirtualJoystick& joystick = stick.AddComponent<VirtualJoystick>();
  Button& jump = ButtonWidget("Jump", {1700, 200}, {120, 120});
  int clicks = 0;
  jump.onClick.Add([&] { ++clicks; });
  GameObject& bar = Widget("Bar", {960, 1000}, {800, 80});
  bar.AddComponent<HorizontalLayoutGroup>();
  for (int i = 0; i < 4; ++i) {
    Widget("Slot", {0, 0}, {100, 80}, &bar).AddComponent<Text>().SetText("x <b>1</b>");
  }
  GameObject& list = Widget("List", {1400, 600}, {300, 300});
  list.AddComponent<Image>();
  ScrollView& scroll = list.AddComponent<ScrollView>();
  GameObject& content = Widget("Content", {150, 0}, {300, 1200}, &list);
  scroll.SetContent(content.GetComponent<RectTransform>());

  int frame = 0;
  bool presses = false;
  world().pollEvents = [&](World& w) {
    InputState& in = w.input();
    const float wobble = static_cast<float>(frame % 7) * 10;
    if (frame == 0) {
      in.TouchDown(0, {300, 300});
      in.TouchDown(1, {1400, 600});
    } else {
      in.TouchMove(0, {300 + wobble, 300 - wobble});
      in.TouchMove(1, {1400, 600 + wobble * 3});
    }
    if (presses && frame % 20 == 1) in.QueueUiButton("HUD/Jump", true);
    if (presses && frame % 20 == 11) in.QueueUiButton("HUD/Jump", false);
    ++frame;
  };
  std::vector<UiDrawItem> items;
  const auto play = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      ui().CollectDrawItems(items);
    }
  };
  presses = true;
  play(60);  // warm: pointer records, scratch lists and the draw list have grown
  presses = false;
  long before = AllocationCount();
  play(120);
  EXPECT_EQ(AllocationCount() - before, 0) << "fingers on the stick and the list";
  EXPECT_TRUE(joystick.held());
  EXPECT_FALSE(items.empty());

  presses = true;
  const int clicksBefore = clicks;
  before = AllocationCount();
  play(120);
  // The input state hands its queue of presses over each frame, so queueing one allocates
  // there; the UI adds nothing of its own.
  EXPECT_LE(AllocationCount() - before, 120 / 20 * 2);
  EXPECT_EQ(clicks - clicksBefore, 6);
  world().pollEvents = nullptr;
}

}  // namespace
}  // namespace eng::test
