/*
 * Checks how touches, button calls and a key become the look, the button flags and the focus that
 * InputManager and TimeManager hold. The drag arithmetic is tested alone through a table; the
 * other tests run both components on one object in a small world. There a test feeds the fake
 * input, calls Step() to let a 0.02 s frame pass, then reads the public fields. That order
 * matters, since a drag is the finger's travel within a frame, so the press and the move must fall
 * in different frames.
 */
#include "game/player/input/input_manager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/foundation/scene/time_manager.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// The expected values follow from pixels / frameTime / 140 * sensitivity, with the axes swapped:
// upward travel becomes x (pitch), sideways travel y (yaw). So 14 px in 0.02 s is 700 px/s, which
// gives 5. The result is clamped to length 7, then an axis at or below about 0.3 becomes 0. For
// {2, 300} the raw yaw of 0.71 would pass, but the clamp shrinks it to about 0.05 and it drops
// out, so clamping has to come before the dead zone.
TEST(InputLookMath, DragTargetTable) {
  struct Case {
    const char* name;
    eng::Vec2 pixels;
    float frameTime, sensitivity;
    eng::Vec2 expected;
  };
  // One axis of a 45 degree vector of length 7, about 4.95; clamping each axis by itself would
  // leave 7 on both.
  const float c = 7 / std::sqrt(2.0f);
  const std::vector<Case> cases = {
      {"14 px up in 0.02 s pitches 5", {0, 14}, 0.02f, 1, {5, 0}},
      {"14 px across in 0.02 s yaws 5", {14, 0}, 0.02f, 1, {0, 5}},
      {"sensitivity 2 doubles", {7, 0}, 0.02f, 2, {0, 5}},
      {"a fast drag is clamped to 7", {0, 100}, 0.02f, 1, {7, 0}},
      {"a fast diagonal is clamped by length", {100, 100}, 0.02f, 1, {c, c}},
      {"42 px/s is inside the dead zone", {0.84f, 0.84f}, 0.02f, 1, {0, 0}},
      {"just past the dead zone", {0, 0.86f}, 0.02f, 1, {0.86f / 0.02f / 140, 0}},
      {"a clamped axis can fall into the dead zone", {2, 300}, 0.02f, 1, {7, 0}},
      {"no elapsed time gives no look", {0, 14}, 0, 1, {0, 0}},
      {"a zero sensitivity gives no look", {0, 14}, 0.02f, 0, {0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const eng::Vec2 t = InputManager::DragTarget(k.pixels, k.frameTime, k.sensitivity);
    EXPECT_NEAR(t.x, k.expected.x, 1e-3f);
    EXPECT_NEAR(t.y, k.expected.y, 1e-3f);
  }
}

class InputManagerTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override {
    SetFrameDelta(0.02f);
    eng::GameObject& o = CreateObject("input");
    time = &o.AddComponent<TimeManager>();
    im = &o.AddComponent<InputManager>();
  }
  // A finger down on the look area and the look press that the area's pointer event makes.
  void StartDrag(int finger, eng::Vec2 at) {
    // The press event is given a position but no finger id, so the touch goes down first, at the
    // same point, for the press to be matched with.
    input().TouchDown(finger, at);
    eng::PointerEventData press;
    press.position = at;
    im->LookPressed(&press);
  }

  TimeManager* time = nullptr;
  InputManager* im = nullptr;
};

// Objects that lean with the joystick read it through the posted move input: the live manager,
// not a second copy, and nothing once the manager is gone.
TEST_F(InputManagerTest, PostsItselfAsTheMoveInputWhileItLives) {
  // An ASSERT, because the lines below dereference the same pointer.
  ASSERT_EQ(IMoveInput::Current(world()), im);
  im->move = {0.5f, -1};
  EXPECT_FLOAT_EQ(IMoveInput::Current(world())->MoveVector().x, 0.5f);
  EXPECT_FLOAT_EQ(IMoveInput::Current(world())->MoveVector().y, -1);
  eng::GameObject& copy = CreateObject("second input");
  copy.AddComponent<InputManager>();
  Step();  // the copy removes its own object
  EXPECT_EQ(IMoveInput::Current(world()), im);
  world().Destroy(im->gameObject());
  Step();
  EXPECT_EQ(IMoveInput::Current(world()), nullptr);
}

// The look eases toward the drag target instead of jumping to it, so one frame covers just a part
// of the way.
TEST_F(InputManagerTest, DragSmoothsTowardTheTarget) {
  StartDrag(3, {100, 100});
  Step();
  // 14 px within one 0.02 s frame sets a pitch target of 5, of which the first frame reaches 1.5.
  input().TouchMove(3, {100, 114});
  Step();
  EXPECT_NEAR(im->look.x, 5 * 0.3f, 1e-4f);  // 15 x 0.02 of the way to 5
  EXPECT_EQ(im->look.y, 0);
  EXPECT_TRUE(im->isLooking);
}

// The first finger owns the drag until it lifts. Finger 2 travels 100 px here, enough for a
// full-speed look, and must still add nothing; finger 1 then has to work as before.
TEST_F(InputManagerTest, ASecondFingerDoesNotTakeOver) {
  StartDrag(1, {100, 100});
  StartDrag(2, {500, 100});
  Step();
  input().TouchMove(2, {500, 200});
  Step();
  EXPECT_EQ(im->look.x, 0);
  input().TouchMove(1, {100, 114});
  Step();
  EXPECT_GT(im->look.x, 0);
}

TEST_F(InputManagerTest, PausedLookIsZeroWhileTheFingerMoves) {
  StartDrag(1, {100, 100});
  Step();
  time->pause = true;
  // Unpaused, these 30 px would give a raw target of about 10.7, clamped to 7, so a zero look
  // can't come from the dead zone.
  input().TouchMove(1, {100, 130});
  Step();
  EXPECT_EQ(im->look.x, 0);
  EXPECT_EQ(im->look.y, 0);
}

TEST_F(InputManagerTest, LookStaysFiniteAtTimeScaleZeroWithoutPause) {
  StartDrag(1, {100, 100});
  Step();
  input().TouchMove(1, {100, 114});
  Step();
  const float before = im->look.x;
  // With time stopped but no pause set, a frame has no length to divide the pixels by. One NaN
  // would stay in the smoothed look for good, since each new value is built on the last, hence the
  // check after every frame.
  time->expectedTimeScale = 0;
  for (int i = 0; i < 3; ++i) {
    input().TouchMove(1, {100, 120.0f + i});
    Step();
    ASSERT_TRUE(std::isfinite(im->look.x));
  }
  time->expectedTimeScale = 1;
  // 60 frames are 1.2 s with the finger still, so the target is 0 and the look has time to fall.
  Step(60);
  EXPECT_TRUE(std::isfinite(im->look.x));
  EXPECT_LT(std::fabs(im->look.x), before);  // eases back to rest once time runs again
}

TEST_F(InputManagerTest, ReleaseEndsTheDragOnlyWhenItsFingerLifted) {
  StartDrag(1, {100, 100});
  Step();
  // The finger is still down, so this release must be ignored; the same call ends the drag once
  // TouchUp has come first.
  im->LookReleased();
  EXPECT_TRUE(im->isLooking);
  input().TouchUp(1, {100, 100});
  im->LookReleased();
  EXPECT_FALSE(im->isLooking);
}

// Looking around is the commonest thing a player does: a drag is no fault and writes no line,
// so a run's error count stays a count of faults.
TEST_F(InputManagerTest, ADragWritesNothingToTheLog) {
  // Finger id 1 is used again each time, so a drag that was not closed properly would show up in
  // the next one.
  for (int drag = 0; drag < 3; ++drag) {
    StartDrag(1, {100, 100});
    Step();
    input().TouchMove(1, {130, 120});
    Step();
    input().TouchUp(1, {130, 120});
    im->LookReleased();
    Step();
  }
  EXPECT_FALSE(im->isLooking);
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 0u);
  // The streamed text is evaluated only if the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(log().Lines().empty()) << log().Lines().front().text;
}

// Blocking input must never leave a button stuck: presses are dropped, releases still get through,
// and a frame spent blocked clears what was held.
TEST_F(InputManagerTest, BlockedInputIgnoresPressesButStillReleasesAndClears) {
  using Op = void (*)(InputManager&);
  struct Button {
    const char* name;
    Op press, release;
    // A pointer to member lets one loop read a different flag for each row.
    bool InputManager::*flag;
  };
  const std::vector<Button> buttons = {
      {"jump", [](InputManager& m) { m.JumpPressed(); }, [](InputManager& m) { m.JumpReleased(); },
       &InputManager::jump},
      {"swing", [](InputManager& m) { m.SwingPressed(); },
       [](InputManager& m) { m.SwingReleased(); }, &InputManager::swing},
      {"zip", [](InputManager& m) { m.ZipPressed(); }, [](InputManager& m) { m.ZipReleased(); },
       &InputManager::zip},
      {"attack", [](InputManager& m) { m.AttackPressed(); },
       [](InputManager& m) { m.AttackReleased(); }, &InputManager::attack},
      {"trick", [](InputManager& m) { m.TrickPressed(); },
       [](InputManager& m) { m.TrickReleased(); }, &InputManager::trick},
      {"special", [](InputManager& m) { m.SpecialPressed(); },
       [](InputManager& m) { m.SpecialReleased(); }, &InputManager::special},
      {"dodge", [](InputManager& m) { m.DodgePressed(); },
       [](InputManager& m) { m.DodgeReleased(); }, &InputManager::dodge},
      {"gadget", [](InputManager& m) { m.GadgetPressed(); },
       [](InputManager& m) { m.GadgetReleased(); }, &InputManager::gadget},
      {"focus", [](InputManager& m) { m.FocusPressed(); },
       [](InputManager& m) { m.FocusReleased(); }, &InputManager::focus},
  };
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    // The previous row left input blocked, and a blocked press would not set the flag.
    im->disableInput = false;
    b.press(*im);
    EXPECT_TRUE(im->*b.flag);
    im->disableInput = true;
    b.release(*im);
    EXPECT_FALSE(im->*b.flag);
    b.press(*im);
    EXPECT_FALSE(im->*b.flag);
  }
  im->disableInput = false;
  im->JumpPressed();
  im->AttackPressed();
  im->disableInput = true;
  // No release is called here; the blocked frame alone has to drop both flags.
  Step();
  EXPECT_FALSE(im->jump);
  EXPECT_FALSE(im->attack);
}

// The focus button slows time for as long as it is held; the developer key does too, and either
// letting go ends it. The key's test each frame never cuts a held button short.
TEST_F(InputManagerTest, FocusHoldsWhileTheButtonOrTheKeyIsHeld) {
  im->FocusPressed();
  // The key is up in all ten frames, so a key test that simply wrote its own state would clear
  // focus in the first of them.
  for (int i = 0; i < 10; ++i) {
    Step();
    EXPECT_TRUE(time->focus) << "frame " << i;
  }
  im->FocusReleased();
  Step();
  EXPECT_FALSE(time->focus);
  Step();
  EXPECT_FALSE(time->focus);

  input().KeyDown(eng::Key::LeftControl);
  Step(2);
  EXPECT_TRUE(time->focus);
  input().KeyUp(eng::Key::LeftControl);
  Step(2);
  EXPECT_FALSE(time->focus);
}

}  // namespace
}  // namespace game::test
