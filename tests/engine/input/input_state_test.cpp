/*
 * Feeds input events in between calls to BeginFrame and checks what each frame shows of touches,
 * keys, mouse buttons, virtual axes and queued UI buttons. BeginFrame is the step that ages the
 * state: it resets touch deltas, ends the one-frame key flags and drops finished touches, so the
 * order of calls in each test matters. The last test leaves InputState and checks that keys and
 * their names map onto each other.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(InputState, TouchPhasesAdvanceOneFrameAtATime) {
  InputState in;
  // The 3 identifies the touch across events, while GetTouch takes a position in the list, so this
  // touch is read at index 0.
  in.TouchDown(3, {10, 10});
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);

  in.BeginFrame();
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  in.TouchMove(3, {14, 10});
  // Moves within a frame add up: x goes 10, 14, 20 and the delta is 10, measured from the frame's
  // start and not from the previous event.
  in.TouchMove(3, {20, 12});
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 10);
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.y, 2);

  in.BeginFrame();
  EXPECT_FLOAT_EQ(in.GetTouch(0).deltaPosition.x, 0);
  in.TouchUp(3, {20, 12});
  // An ended touch stays visible for the rest of its frame, then disappears.
  ASSERT_EQ(in.TouchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputState, TouchIndexIsChecked) {
  InputState in;
  EXPECT_THROW(in.GetTouch(0), std::out_of_range);
  in.TouchDown(0, {});
  EXPECT_THROW(in.GetTouch(-1), std::out_of_range);
  EXPECT_THROW(in.GetTouch(1), std::out_of_range);
}

TEST(InputState, KeyDownAndUpLastOneFrame) {
  InputState in;
  in.KeyDown(Key::W);
  in.KeyDown(Key::W);  // auto-repeat from the window is not a second press
  EXPECT_TRUE(in.GetKey(Key::W));
  EXPECT_TRUE(in.GetKeyDown(Key::W));
  in.BeginFrame();
  EXPECT_TRUE(in.GetKey(Key::W));
  EXPECT_FALSE(in.GetKeyDown(Key::W));
  in.KeyUp(Key::W);
  EXPECT_TRUE(in.GetKeyUp(Key::W));
  EXPECT_FALSE(in.GetKey(Key::W));
  in.BeginFrame();
  EXPECT_FALSE(in.GetKeyUp(Key::W));
}

TEST(InputState, ReleaseAllEndsEverythingHeld) {
  InputState in;
  in.KeyDown(Key::LeftShift);
  in.TouchDown(0, {1, 1});
  in.MouseButton(0, true);
  in.BeginFrame();
  in.ReleaseAll();
  EXPECT_FALSE(in.GetKey(Key::LeftShift));
  EXPECT_TRUE(in.GetKeyUp(Key::LeftShift));
  EXPECT_FALSE(in.GetMouseButton(0));
  // A touch cut off by ReleaseAll reports Canceled, not Ended, and like an ended one it stays
  // until the next BeginFrame.
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
  in.BeginFrame();
  EXPECT_EQ(in.TouchCount(), 0);
}

TEST(InputState, VirtualAxesAndQueuedButtons) {
  InputState in;
  EXPECT_FALSE(in.VirtualAxis("move"));
  in.SetVirtualAxis("move", {0, 1});
  in.SetVirtualAxis("move", {1, 0});
  ASSERT_TRUE(in.VirtualAxis("move"));
  EXPECT_FLOAT_EQ(in.VirtualAxis("move")->x, 1);
  in.ClearVirtualAxis("move");
  EXPECT_FALSE(in.VirtualAxis("move"));

  in.QueueUiButton("HUD/Jump", true);
  // Press and release before a single take must both survive, in order, or a quick tap would be
  // lost.
  in.QueueUiButton("HUD/Jump", false);
  auto taken = in.TakeUiButtons();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_TRUE(taken[0].down);
  EXPECT_FALSE(taken[1].down);
  EXPECT_TRUE(in.TakeUiButtons().empty());
}

TEST(Key, NamesRoundTrip) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    const Key key = static_cast<Key>(i);
    // Two keys sharing a name would fail here, since a name can lead back to only one of them.
    ASSERT_EQ(KeyFromName(KeyName(key)), key);
  }
  EXPECT_EQ(KeyFromName("X"), Key::X);
  EXPECT_EQ(KeyName(Key::X), "X");
  EXPECT_FALSE(KeyFromName("w"));  // names are exact
  EXPECT_FALSE(KeyFromName(""));
}

}  // namespace
}  // namespace eng
