/*
 * Tests a line's point list, its two coordinate spaces and its place in the list that FxSystem
 * offers for drawing. Bad indexes and counts are reported through the log and do not throw, so the
 * tests count errors as well as checking values. Enabling, activating and destroying are done on
 * the component or its object, and the FxSystem list is read again after each change.
 */
#include "engine/fx/line_renderer.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

class LineRendererTest : public test::WorldFixture {
 protected:
  LineRenderer& MakeLine() {
    LineRenderer& line = CreateObject("web").AddComponent<LineRenderer>();
    // Three distinct points, so the valid indexes are 0 to 2 and a misplaced write would show.
    const std::array<Vec3, 3> points = {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{4, 5, 6}};
    line.SetPositions(points);
    return line;
  }
};

TEST_F(LineRendererTest, IndexesOutsideTheLineAreRefusedWithAnError) {
  LineRenderer& line = MakeLine();
  for (const int index : {-1, 3, 1000}) {
    SCOPED_TRACE(index);
    // Cleared for each index so that the two errors counted are the one from SetPosition and the
    // one from GetPosition.
    log().Clear();
    EXPECT_FALSE(line.SetPosition(index, {9, 9, 9}));
    EXPECT_EQ(line.GetPosition(index), Vec3::zero);
    EXPECT_EQ(log().Count(LogLevel::Error), 2u);
    EXPECT_TRUE(log().Contains("LineRenderer on \"web\": SetPosition index " +
                               std::to_string(index) + " is outside 0..2"));
  }
  EXPECT_EQ(line.positionCount(), 3);
  EXPECT_EQ(line.GetPosition(1), (Vec3{1, 2, 3}));
  EXPECT_EQ(line.GetPosition(2), (Vec3{4, 5, 6}));
  EXPECT_TRUE(line.SetPosition(2, {7, 7, 7}));
  EXPECT_EQ(line.GetPosition(2), (Vec3{7, 7, 7}));
}

TEST_F(LineRendererTest, ThePositionCountKeepsPointsAndIsClampedToItsRange) {
  LineRenderer& line = MakeLine();
  // Growing keeps the existing points and fills the new ones with zero; shrinking keeps those at
  // the front. Neither logs an error.
  line.SetPositionCount(5);
  EXPECT_EQ(line.GetPosition(1), (Vec3{1, 2, 3}));
  EXPECT_EQ(line.GetPosition(4), Vec3::zero);
  line.SetPositionCount(2);
  EXPECT_EQ(line.GetPosition(1), (Vec3{1, 2, 3}));
  EXPECT_EQ(log().Count(LogLevel::Error), 0u);

  // A count out of range is clamped and logged: -4 becomes 0 and one above the maximum becomes the
  // maximum, which makes two errors.
  line.SetPositionCount(-4);
  EXPECT_EQ(line.positionCount(), 0);
  line.SetPositionCount(LineRenderer::kMaxPositions + 1);
  EXPECT_EQ(line.positionCount(), LineRenderer::kMaxPositions);
  EXPECT_EQ(log().Count(LogLevel::Error), 2u);

  // The buffer is smaller than the line, so just 2 of the 3 points are copied, and the return
  // value says so.
  std::vector<Vec3> out(2);
  line.SetPositionCount(3);
  EXPECT_EQ(line.GetPositions(out), 2);
}

TEST_F(LineRendererTest, PointsInTheObjectsSpaceFollowTheObject) {
  LineRenderer& line = MakeLine();
  line.transform().SetPosition({10, 0, 0});
  // Points are in world space by default, so moving the object has no effect until the switch
  // below; x is then 1 + 10 = 11.
  EXPECT_EQ(line.WorldPosition(1), (Vec3{1, 2, 3}));
  line.SetUseWorldSpace(false);
  EXPECT_EQ(line.WorldPosition(1), (Vec3{11, 2, 3}));
}

TEST_F(LineRendererTest, TheRendererSeesEnabledLinesOnActiveObjectsOnly) {
  LineRenderer& a = MakeLine();
  LineRenderer& b = MakeLine();
  const FxSystem& fx = world().Service<FxSystem>();
  EXPECT_EQ(fx.lineRenderers().size(), 2u);
  a.SetEnabled(false);
  ASSERT_EQ(fx.lineRenderers().size(), 1u);
  EXPECT_EQ(fx.lineRenderers()[0], &b);
  b.gameObject().SetActive(false);
  EXPECT_TRUE(fx.lineRenderers().empty());
  // The other line is still inactive, so the list is empty at the end only if destroying this one
  // removed it.
  a.SetEnabled(true);
  world().Destroy(a.gameObject());
  Step();
  EXPECT_TRUE(fx.lineRenderers().empty());
}

}  // namespace
}  // namespace eng
