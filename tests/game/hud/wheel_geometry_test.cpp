#include "game/hud/wheel_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "game/hud/readiness.h"

namespace game {
namespace {

TEST(WheelGeometry, DragsPointAtTheSlotOfTheirSector) {
  struct Case {
    eng::Vec2 drag;
    int gadgetSlot;  // four slots
    int skillSlot;   // six slots
  };
  const std::vector<Case> cases = {
      {{0, 100}, 0, 0},       // up
      {{-100, 100}, 1, 1},    // 45 degrees, up and left
      {{-100, 0}, 2, 2},      // 90: the first degree of slot 2
      {{-100, -100}, 2, 2},   // 135
      {{0, -100}, 3, 3},      // down
      {{100, -100}, -1, 4},   // 225: away from the gadget wheel
      {{100, 0}, -1, 5},      // 270
      {{100, 100}, -1, 5},    // 315
      {{49, 0}, 0, 0},        // inside the dead zone: straight up
      {{-30, -39}, 0, 0},     // 49.2 pixels long: still inside
      {{-50, 0}, 2, 2},       // exactly the dead zone's length counts as a drag
      {{1e-4f, 1e6f}, 0, 0},  // a hair clockwise of up wraps to the top, not to 360
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    const float angle = WheelAngle(WheelDrag({500, 500}, {500 + c.drag.x, 500 + c.drag.y}));
    EXPECT_GE(angle, 0);
    EXPECT_LT(angle, 360);
    EXPECT_EQ(WheelSector(angle, 4), c.gadgetSlot);
    EXPECT_EQ(WheelSector(angle, 6), c.skillSlot);
  }
}

TEST(WheelGeometry, SectorEdgesBelongToTheSlotCounterClockwise) {
  struct Case {
    float angle;
    int slot;
  };
  const std::vector<Case> cases = {{0, 0},      {29.99f, 0}, {30, 1},     {89.99f, 1}, {90, 2},
                                   {150, 3},    {209.9f, 3}, {210, 4},    {269.9f, 4}, {270, 5},
                                   {329.9f, 5}, {330, 0},    {359.99f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    EXPECT_EQ(WheelSector(c.angle, 6), c.slot);
  }
  EXPECT_EQ(WheelSector(std::numeric_limits<float>::quiet_NaN(), 6), -1);
  EXPECT_EQ(WheelAngle({0, 0}), 0);
}

// The special wheel reads its angle relative to its arrow: a drag is turned up by whole turns
// until it lies within half a turn above the arrow, and the slot table then reads 330 and above
// as the top slot.
TEST(WheelGeometry, TheSpecialWheelUnwrapsTowardItsArrow) {
  struct Case {
    eng::Vec2 drag;
    float arrow;
    float angle;
    int slot;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {{0, 100}, 0, 0, 0},          // up
      {{-100, 0}, 0, 90, 2},        // left: counter-clockwise positive
      {{100, 0}, 0, -90, 0},        // right with the arrow still up: read as the top slot
      {{100, 0}, 270, 270, 5},      // the next frame, the arrow having followed
      {{0, -100}, 0, 180, 3},       // straight down
      {{0, -100}, 200, 180, 3},     //
      {{-100, 100}, 300, 405, 0},   // 45 beyond a full turn: the table's top slot
      {{100, 100}, 90, -45, 0},     // -45 is not below -90: kept
      {{100, 100}, 200, 315, 5},    //
      {{30, 30}, 180, 0, 0},        // inside the dead zone: up, and not unwrapped
      {{0, 100}, 359, 360, 0},      //
      {{100, 0}, nan, -90, 0},      // an unreadable arrow leaves the angle as it is
      {{100, 0}, 1e30f, -90, 0},    // and so does an arrow no turn can reach
      {{-1e-8f, -1e-8f}, 0, 0, 0},  // a vanishing drag points up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.drag.x << ", " << c.drag.y << " arrow " << c.arrow);
    const float angle = UnwrappedWheelAngle(WheelDrag({0, 0}, c.drag), c.arrow);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_EQ(SpecialWheelSector(angle), c.slot);
  }
  const std::vector<std::pair<float, int>> table = {
      {-30, 0}, {29.9f, 0}, {30, 1},     {89.9f, 1}, {90, 2},  {150, 3}, {209.9f, 3},
      {210, 4}, {270, 5},   {329.9f, 5}, {330, 0},   {500, 0}, {nan, -1}};
  for (const auto& [angle, slot] : table) {
    SCOPED_TRACE(angle);
    EXPECT_EQ(SpecialWheelSector(angle), slot);
  }
}

TEST(CooldownFill, ReadinessAgainstTheCooldownAsItStarted) {
  struct Case {
    float coolDown, left, divisor, fill;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<Case> cases = {
      {4, 4, 1, 0},      // just used
      {4, 1, 1, 0.75f},  //
      {4, 0, 1, 1},      // ready
      {4, -1, 1, 1},     // a negative left counts as none
      {4, 2, 2, 0},      // a bonus of 2 starts the cooldown at 2: just used
      {4, 1, 2, 0.5f},   //
      {4, 4, 0, 0},      // a bonus of 0 counts as 1
      {4, 4, -2, 0},     // and so does a negative one
      {4, 8, 1, 0},      // more left than a full cooldown (a skin changed) shows empty
      {0, 0, 1, 1},      // no cooldown: ready, not NaN
      {0, 3, 1, 1},       {nan, 1, 1, 1},
      {4, nan, 1, 1},  // an unreadable time left counts as none, as a negative one does
      {nan, nan, nan, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coolDown << " / " << c.divisor << ", left " << c.left);
    const float fill = CooldownFill(c.coolDown, c.left, c.divisor);
    EXPECT_FALSE(std::isnan(fill));
    EXPECT_FLOAT_EQ(fill, c.fill);
  }
}

}  // namespace
}  // namespace game
