/*
 * Checks how keys and mouse actions become game input. The conversion functions and the scan code
 * map run through tables of cases. The other tests make a DesktopInput, pass it key, mouse and
 * focus calls together with an InputState, and read the outcome back from that state. FinishEvents
 * closes a batch of events and has to run before held keys show up as the "move" axis.
 */
#include "app/desktop_input.h"

#include <gtest/gtest.h>

#include "app/sdl_keys.h"

namespace app {
namespace {

using eng::Key;
using eng::Vec2;

TEST(DesktopInput, MovementKeysGiveTheJoystickWithDiagonalsNoFaster) {
  // One over the square root of two: both parts of a diagonal are this long, so the whole vector
  // has length 1, the same as a single key.
  const float d = 0.70710678f;
  struct Case {
    bool f, b, l, r;
    Vec2 axis;
  };
  // Opposite keys cancel before the length is evened out: forward, back and left together give a
  // full {-1, 0}, not a shortened diagonal.
  const Case cases[] = {
      {false, false, false, false, {0, 0}}, {true, false, false, false, {0, 1}},
      {false, true, false, false, {0, -1}}, {false, false, true, false, {-1, 0}},
      {false, false, false, true, {1, 0}},  {true, false, false, true, {d, d}},
      {false, true, true, false, {-d, -d}}, {true, true, false, false, {0, 0}},
      {true, true, true, false, {-1, 0}},
  };
  for (const Case& c : cases) {
    const Vec2 v = JoystickFromKeys(c.f, c.b, c.l, c.r);
    EXPECT_NEAR(v.x, c.axis.x, 1e-6f) << c.f << c.b << c.l << c.r;
    EXPECT_NEAR(v.y, c.axis.y, 1e-6f) << c.f << c.b << c.l << c.r;
  }
}

TEST(DesktopInput, WindowPointsBecomeScreenPixelsFromTheBottomLeft) {
  struct Case {
    int x, y, ww, wh, sw, sh;
    Vec2 screen;
  };
  // The row is flipped in window units and scaled afterwards: in the 640x360 window y = 50 gives
  // (360 - 1 - 50) * 2 = 618. Scaling first would give 719 - 100 = 619.
  const Case cases[] = {
      {0, 0, 1280, 720, 1280, 720, {0, 719}},  // top-left corner
      {0, 719, 1280, 720, 1280, 720, {0, 0}},  // bottom-left corner
      {640, 360, 1280, 720, 1280, 720, {640, 359}},
      {100, 50, 640, 360, 1280, 720, {200, 618}},  // a high-density screen: twice the pixels
      {-20, 900, 1280, 720, 1280, 720, {0, 0}},    // dragged outside: held at the edge
      {5, 5, 0, 0, 1280, 720, {0, 0}},             // a window of no size
  };
  for (const Case& c : cases) {
    const Vec2 p = WindowToScreen(c.x, c.y, c.ww, c.wh, c.sw, c.sh);
    EXPECT_EQ(p.x, c.screen.x) << c.x << "," << c.y;
    EXPECT_EQ(p.y, c.screen.y) << c.x << "," << c.y;
  }
}

TEST(DesktopInput, ScriptPointsLandOnTheSameSpotOfAnyScreen) {
  struct Case {
    Vec2 point;
    int aw, ah, sw, sh;
    Vec2 screen;
  };
  // Each axis scales by screen size over asked-for size, with no flip and no clamp: 1280 of 1280
  // lands on 1920, one past the last pixel column. A zero in either size leaves the point
  // unscaled, which also avoids a division by zero.
  const Case cases[] = {
      {{640, 360}, 1280, 720, 1280, 720, {640, 360}},    // the screen asked for
      {{640, 360}, 1280, 720, 2560, 1440, {1280, 720}},  // a high-density screen
      {{1280, 0}, 1280, 720, 1920, 1080, {1920, 0}},     // fullscreen on a larger monitor
      {{100, 700}, 1280, 720, 640, 360, {50, 350}},      // a smaller one
      {{100, 700}, 1280, 720, 0, 0, {100, 700}},         // minimised: left as written
      {{100, 700}, 0, 720, 1280, 720, {100, 700}},
  };
  for (const Case& c : cases) {
    const Vec2 p = ScriptToScreen(c.point, c.aw, c.ah, c.sw, c.sh);
    EXPECT_EQ(p.x, c.screen.x) << c.sw << "x" << c.sh;
    EXPECT_EQ(p.y, c.screen.y) << c.sw << "x" << c.sh;
  }
}

class DesktopInputTest : public ::testing::Test {
 protected:
  // One binding of each kind: Space presses an on-screen control, Escape reaches the game in
  // either mode, and L does so in developer mode alone, the second argument of DesktopInput.
  DesktopInputTest()
      : bindings_(KeyBindings::Parse(
            R"({"controls": {"Space": "HUD/Jump"}, "keys": {"Escape": "back"},
                "dev": {"L": "console"}})",
            "bindings.json")) {}

  // Takes the events out of the input state, so a second call returns just those that came in
  // between.
  std::vector<eng::UiButtonEvent> Buttons() { return input_.TakeUiButtons(); }

  KeyBindings bindings_;
  eng::InputState input_;
};

TEST_F(DesktopInputTest, HeldKeysDriveTheJoystickAndLiftingThemGivesItBack) {
  DesktopInput desk(bindings_, false);
  desk.Key(input_, Key::W, true, false);
  // An arrow and a letter key combine into one diagonal, so both sets of movement keys feed the
  // same joystick.
  desk.Key(input_, Key::RightArrow, true, false);
  desk.FinishEvents(input_);
  ASSERT_TRUE(input_.VirtualAxis("move"));
  EXPECT_NEAR(input_.VirtualAxis("move")->x, 0.7071068f, 1e-6f);
  EXPECT_TRUE(input_.GetKey(Key::W));  // the game sees the key too

  desk.Key(input_, Key::W, false, false);
  desk.Key(input_, Key::RightArrow, false, false);
  desk.FinishEvents(input_);
  // The axis is gone rather than zero, which leaves it free for another source to drive.
  EXPECT_FALSE(input_.VirtualAxis("move"));

  // An axis the keys never drove (a script's) is left alone.
  input_.SetVirtualAxis("move", {0, 0.5f});
  desk.FinishEvents(input_);
  ASSERT_TRUE(input_.VirtualAxis("move"));
  EXPECT_FLOAT_EQ(input_.VirtualAxis("move")->y, 0.5f);
}

TEST_F(DesktopInputTest, ABoundKeyPressesItsControlOnceHoweverLongItIsHeld) {
  DesktopInput desk(bindings_, false);
  // The third argument says whether the key is down, the fourth whether the call is a repeat.
  desk.Key(input_, Key::Space, true, false);
  desk.Key(input_, Key::Space, true, true);  // the system's repeat
  desk.Key(input_, Key::Space, true, true);
  desk.Key(input_, Key::Space, false, false);
  const auto presses = Buttons();
  ASSERT_EQ(presses.size(), 2u);
  EXPECT_EQ(presses[0].path, "HUD/Jump");
  EXPECT_TRUE(presses[0].down);
  EXPECT_FALSE(presses[1].down);
}

TEST(DesktopInputShared, AKeySharedByPanelsPressesAndLetsGoOfEachOfItsControls) {
  const KeyBindings bindings = KeyBindings::Parse(
      R"({"controls": {"Return": ["HUD/Popup/Claim", "Shell/Result/Next"]}})", "bindings.json");
  eng::InputState input;
  DesktopInput desk(bindings, false);
  desk.Key(input, Key::Return, true, false);
  desk.Key(input, Key::Return, false, false);
  desk.Key(input, Key::Return, true, false);
  // The second press ends by loss of focus instead of a key-up, and must give the same releases in
  // the same order.
  desk.FocusLost(input);
  const auto presses = input.TakeUiButtons();
  // Controls go down in the order the binding lists them and come up in that same order, not
  // reversed.
  const std::vector<std::pair<std::string, bool>> expected = {
      {"HUD/Popup/Claim", true},    {"Shell/Result/Next", true}, {"HUD/Popup/Claim", false},
      {"Shell/Result/Next", false}, {"HUD/Popup/Claim", true},   {"Shell/Result/Next", true},
      {"HUD/Popup/Claim", false},   {"Shell/Result/Next", false}};
  // Stops the test on a wrong count, since the loop below indexes both lists by the expected size.
  ASSERT_EQ(presses.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(presses[k].path, expected[k].first) << k;
    EXPECT_EQ(presses[k].down, expected[k].second) << k;
  }
}

TEST_F(DesktopInputTest, OnlyLetThroughKeysReachTheGameWithoutDevMode) {
  DesktopInput plain(bindings_, false);
  plain.Key(input_, Key::L, true, false);
  plain.Key(input_, Key::Escape, true, false);
  EXPECT_FALSE(input_.GetKey(Key::L));
  EXPECT_TRUE(input_.GetKeyDown(Key::Escape));

  // A fresh input state, so nothing pressed in the plain half can satisfy the developer mode
  // check.
  eng::InputState devInput;
  DesktopInput dev(bindings_, true);
  dev.Key(devInput, Key::L, true, false);
  EXPECT_TRUE(devInput.GetKeyDown(Key::L));
}

TEST_F(DesktopInputTest, TheLeftButtonIsFingerZero) {
  DesktopInput desk(bindings_, false);
  desk.MouseMove(input_, {10, 10});  // hovering is no touch
  EXPECT_EQ(input_.TouchCount(), 0);
  // The right button is not released again, so the left press below also shows that a held right
  // button does not disturb the touch.
  desk.MouseButton(input_, 1, true, {10, 10});  // nor is the right button
  EXPECT_EQ(input_.TouchCount(), 0);
  EXPECT_TRUE(input_.GetMouseButton(1));

  desk.MouseButton(input_, 0, true, {100, 200});
  ASSERT_EQ(input_.TouchCount(), 1);
  EXPECT_EQ(input_.GetTouch(0).fingerId, 0);
  EXPECT_EQ(input_.GetTouch(0).phase, eng::TouchPhase::Began);
  // A new frame separates the press from the move; the touch can then report Moved, with a delta
  // from the press point: 130 - 100 = 30 and 190 - 200 = -10.
  input_.BeginFrame();
  desk.MouseMove(input_, {130, 190});
  EXPECT_EQ(input_.GetTouch(0).phase, eng::TouchPhase::Moved);
  EXPECT_EQ(input_.GetTouch(0).deltaPosition.x, 30);
  EXPECT_EQ(input_.GetTouch(0).deltaPosition.y, -10);
  desk.MouseButton(input_, 0, false, {130, 190});
  EXPECT_EQ(input_.GetTouch(0).phase, eng::TouchPhase::Ended);
}

TEST_F(DesktopInputTest, LosingFocusLetsGoOfEverythingHeld) {
  DesktopInput desk(bindings_, false);
  desk.Key(input_, Key::Space, true, false);
  desk.Key(input_, Key::A, true, false);
  desk.MouseButton(input_, 0, true, {5, 5});
  // Makes the held A drive the axis first; without this the check that the axis is gone would pass
  // for nothing.
  desk.FinishEvents(input_);
  // Throws away the press of Space, so the release is the one event left to count after the focus
  // is lost.
  Buttons();

  desk.FocusLost(input_);
  // The control is released, so it does not stay pressed while the game is away.
  const auto presses = Buttons();
  ASSERT_EQ(presses.size(), 1u);
  EXPECT_FALSE(presses[0].down);
  EXPECT_FALSE(input_.GetKey(Key::A));
  // No FinishEvents runs in between: FocusLost has to clear the axis itself.
  EXPECT_FALSE(input_.VirtualAxis("move"));
  // Canceled, not Ended, so game code can tell an interrupted touch from a finger lifted on
  // purpose.
  EXPECT_EQ(input_.GetTouch(0).phase, eng::TouchPhase::Canceled);
  // Back in focus, a key still held from before does not come back by itself, and its release
  // presses nothing.
  desk.Key(input_, Key::Space, false, false);
  EXPECT_TRUE(Buttons().empty());
}

TEST_F(DesktopInputTest, F1TogglesTheHelp) {
  DesktopInput desk(bindings_, false);
  EXPECT_FALSE(desk.helpVisible());
  desk.Key(input_, Key::F1, true, false);
  // The release must not toggle again: the help is still visible after it, and the next press
  // hides it.
  desk.Key(input_, Key::F1, false, false);
  EXPECT_TRUE(desk.helpVisible());
  desk.Key(input_, Key::F1, true, false);
  EXPECT_FALSE(desk.helpVisible());
}

TEST(SdlKeys, ScanCodesMapByPosition) {
  // Takes both ends of the letter, digit and function key runs, where an offset mistake would
  // show. SDL numbers 0 after 9, so it needs its own case. F13 stands for codes without a game
  // key, which give None.
  const std::pair<SDL_Scancode, Key> cases[] = {
      {SDL_SCANCODE_A, Key::A},           {SDL_SCANCODE_W, Key::W},
      {SDL_SCANCODE_Z, Key::Z},           {SDL_SCANCODE_1, Key::Alpha1},
      {SDL_SCANCODE_9, Key::Alpha9},      {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_F1, Key::F1},         {SDL_SCANCODE_F12, Key::F12},
      {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_LCTRL, Key::LeftControl},
      {SDL_SCANCODE_UP, Key::UpArrow},    {SDL_SCANCODE_F13, Key::None},
  };
  for (const auto& [code, key] : cases) EXPECT_EQ(KeyFromScancode(code), key) << code;
}

}  // namespace
}  // namespace app
