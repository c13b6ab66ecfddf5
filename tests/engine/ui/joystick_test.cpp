/*
 * Drags simulated fingers over an on-screen stick and checks the direction it reports and where
 * its handle goes. A finger's offset from the centre is divided by the radius and kept to length
 * 1, then narrowed by the dead zone and the chosen axes. While no finger holds the stick, it reads
 * the virtual axis "move" from the input instead. The fixture builds one stick per test, and tests
 * read it straight after each touch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/virtual_joystick.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

// A 200 x 200 stick centred at (300, 300) on the HUD, with a handle anchored at its centre.
class JoystickTest : public UiFixture {
 protected:
  // Member initializers run before this body, so the pointers set here replace their null
  // defaults. The pointers do not own the components.
  JoystickTest() {
    GameObject& area = Widget("Stick", kCentre, {200, 200});
    area.AddComponent<Image>();
    GameObject& knob = Widget("Knob", {100, 100}, {60, 60}, &area);
    // The knob lies over the middle of the area, where most touches start; out of hit testing, it
    // leaves them to the stick.
    knob.AddComponent<Image>().SetRaycastTarget(false);
    // With both anchors in the middle, the anchored position is the plain offset from the stick's
    // centre, which the tests compare directly.
    knob.GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knob.GetComponent<RectTransform>()->SetAnchoredPosition({});
    stick = &area.AddComponent<VirtualJoystick>();
    handle = knob.GetComponent<RectTransform>();
    stick->SetHandle(handle);
  }

  static constexpr Vec2 kCentre{300, 300};
  VirtualJoystick* stick = nullptr;
  RectTransform* handle = nullptr;
};

// Failures are reported at these lines and not at the call, which is why callers with several
// checks add a SCOPED_TRACE.
void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST_F(JoystickTest, AxesFollowTheDragInsideTheArea) {
  struct Case {
    Vec2 offset;
    Vec2 expected;
    float deadZone = 0;
    JoystickAxes axes = JoystickAxes::Both;
  };
  // One axis of a diagonal of length 1, about 0.707.
  const float d = std::sqrt(0.5f);
  const std::vector<Case> cases = {
      {{100, 0}, {1, 0}},    // right on the rim
      {{0, 50}, {0, 0.5f}},  // half way up
      {{-50, -50}, {-0.5f, -0.5f}},
      {{300, 0}, {1, 0}},       // beyond the rim reads as on it
      {{400, 400}, {d, d}},     // beyond, diagonally: length 1
      {{15, 0}, {0, 0}, 0.2f},  // inside the dead zone
      {{30, 0}, {0.3f, 0}, 0.2f},
      {{50, 50}, {0.5f, 0}, 0, JoystickAxes::Horizontal},
      {{50, 50}, {0, 0.5f}, 0, JoystickAxes::Vertical},
  };
  // The radius is 100, half the area's width. An offset of 15 reads 0.15, which is inside a dead
  // zone of 0.2 and gives 0, while 30 gives 0.3 unchanged, with no rescaling past the zone. The
  // handle follows the resulting direction, so with the horizontal axis alone an offset of (50,
  // 50) moves it to (50, 0).
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
    stick->SetDeadZone(c.deadZone);
    stick->SetAxes(c.axes);
    driver().TouchDown(kCentre);
    EXPECT_TRUE(stick->held());
    driver().TouchMove(kCentre + c.offset);
    ExpectNear(stick->Direction(), c.expected);
    ExpectNear(handle->anchoredPosition(), c.expected * 100);
    driver().TouchUp(kCentre + c.offset);
    ExpectNear(stick->Direction(), {});
    ExpectNear(handle->anchoredPosition(), {});
  }
}

TEST_F(JoystickTest, WithNoFingerTheVirtualAxisSteersAndAFingerWins) {
  EXPECT_EQ(stick->Direction(), Vec2{});
  // The test never names an axis on the stick, so "move" is what it reads by default.
  input().SetVirtualAxis("move", {0, 1});
  EXPECT_EQ(stick->Vertical(), 1);
  EXPECT_EQ(stick->Horizontal(), 0);
  input().SetVirtualAxis("move", {1, 1});  // two keys held: kept to length 1
  ExpectNear(stick->Direction(), {std::sqrt(0.5f), std::sqrt(0.5f)});

  driver().TouchDown(kCentre + Vec2{-100, 0});
  ExpectNear(stick->Direction(), {-1, 0});
  // The driver's finger is still down here. The stick lets go of it and falls back to the virtual
  // axis, which is still (1, 1).
  stick->ForcePointerUp();  // a wheel opens: the held move stops at once
  EXPECT_FALSE(stick->held());
  ExpectNear(stick->Direction(), {std::sqrt(0.5f), std::sqrt(0.5f)});
  driver().TouchMove(kCentre + Vec2{0, -100});  // the same finger moving on takes it again
  ExpectNear(stick->Direction(), {0, -1});
  driver().TouchUp(kCentre + Vec2{0, -100});
  input().ClearVirtualAxis("move");
  EXPECT_EQ(stick->Direction(), Vec2{});
}

TEST_F(JoystickTest, ASwitchedOffStickReadsZeroAndIgnoresFingers) {
  input().SetVirtualAxis("move", {1, 0});
  driver().TouchDown(kCentre + Vec2{0, 90});
  EXPECT_TRUE(stick->held());
  stick->SetEnabled(false);
  // A switched-off stick reads zero even though the virtual axis is still set to (1, 0).
  EXPECT_EQ(stick->Direction(), Vec2{});
  driver().TouchMove(kCentre + Vec2{100, 0});
  EXPECT_FALSE(stick->held());
  stick->SetEnabled(true);
  {
    SCOPED_TRACE("back on the virtual axis");
    ExpectNear(stick->Direction(), {1, 0});
  }
  // No new touch down is needed: a move of the finger that never lifted is enough, and 50 of 100
  // units up reads 0.5.
  driver().TouchMove(kCentre + Vec2{0, 50});
  {
    SCOPED_TRACE("the finger still down takes it again");
    ExpectNear(stick->Direction(), {0, 0.5f});
  }
}

TEST_F(JoystickTest, SecondFingerDoesNotTakeOver) {
  driver().TouchDown(kCentre + Vec2{50, 0}, 0);
  driver().TouchDown(kCentre + Vec2{0, 50}, 1);
  {
    SCOPED_TRACE("the stick is the first finger's");
    ExpectNear(stick->Direction(), {0.5f, 0});
  }
  // Lifting the second finger must not release the stick, which stays held until finger 0 goes up.
  driver().TouchUp(kCentre + Vec2{0, 50}, 1);
  EXPECT_TRUE(stick->held());
  driver().TouchUp(kCentre + Vec2{50, 0}, 0);
  EXPECT_FALSE(stick->held());
}

}  // namespace
}  // namespace eng::test
