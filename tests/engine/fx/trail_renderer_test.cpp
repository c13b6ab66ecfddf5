/*
 * Tests the trail of points a moving object leaves behind. A test makes a trail, then uses Move to
 * shift the object and run a frame, in which the trail may lay a point and drop those that are too
 * old. Index 0 is the oldest point and the last index the newest. Points are lost by age, by the
 * cap on their number, by Clear or by disabling the trail.
 */
#include "engine/fx/trail_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

constexpr float kFrame = 0.125f;

class TrailRendererTest : public test::WorldFixture {
 protected:
  void SetUp() override { SetFrameDelta(kFrame); }

  TrailRenderer& MakeTrail(float time, float minVertexDistance) {
    TrailRenderer& trail = CreateObject("hand").AddComponent<TrailRenderer>();
    trail.SetTime(time);
    trail.SetMinVertexDistance(minVertexDistance);
    return trail;
  }
  // Moves the trail's object by step along x each frame.
  void Move(TrailRenderer& trail, float step, int frames) {
    for (int i = 0; i < frames; ++i) {
      // Moves before the frame runs, so a point laid in that frame is at the new place. The first
      // one is therefore one step from the start, not at it.
      trail.transform().Translate({step, 0, 0}, Space::World);
      Step();
    }
  }
};

TEST_F(TrailRendererTest, PointsAreLaidAtLeastTheMinimumDistanceApart) {
  TrailRenderer& trail = MakeTrail(100, 0.25f);
  // Steps of 0.1 pass 0.25 at the third, so gaps are about 0.3. A gap can exceed the minimum by
  // less than one step, and the 1e-4 allows for rounding.
  Move(trail, 0.1f, 40);
  ASSERT_GE(trail.positionCount(), 10);
  for (int i = 1; i < trail.positionCount(); ++i) {
    const float gap = Vec3::Distance(trail.GetPosition(i - 1), trail.GetPosition(i));
    EXPECT_GE(gap, 0.25f);
    EXPECT_LT(gap, 0.25f + 0.1f + 1e-4f);
  }
  // The head stays with the object even when no point has been laid there yet.
  EXPECT_EQ(trail.headPosition(), trail.transform().position());
  const int laid = trail.positionCount();
  Step(10);  // standing still lays nothing
  EXPECT_EQ(trail.positionCount(), laid);
}

TEST_F(TrailRendererTest, PointsLeaveTheTrailOnceTheirTimeIsUp) {
  TrailRenderer& trail = MakeTrail(0.5f, 0.1f);
  // A step of 1 exceeds the minimum distance, so each frame lays a point. The one that reaches 0.5
  // s is dropped, which leaves four.
  Move(trail, 1, 10);
  ASSERT_EQ(trail.positionCount(), 4);  // laid 0, 1/8, 2/8 and 3/8 s ago
  EXPECT_FLOAT_EQ(trail.PointAge(0), 0.375f);
  EXPECT_FLOAT_EQ(trail.PointAge(3), 0);
  EXPECT_EQ(trail.GetPosition(3), (Vec3{10, 0, 0}));

  trail.SetEmitting(false);
  // With emission off the points go on ageing: after three frames the newest is 0.375 s old and
  // alone, and the fourth frame removes it.
  Move(trail, 1, 3);
  EXPECT_EQ(trail.positionCount(), 1);
  Move(trail, 1, 1);
  EXPECT_EQ(trail.positionCount(), 0);
}

TEST_F(TrailRendererTest, TheRingGrowsToTheLongestTrailAndThenDropsTheOldest) {
  // The huge time rules out loss by age, so only the cap can remove points.
  TrailRenderer& trail = MakeTrail(1e6f, 0.5f);
  Move(trail, 1, TrailRenderer::kMaxPoints + 10);
  EXPECT_EQ(trail.positionCount(), TrailRenderer::kMaxPoints);
  EXPECT_EQ(trail.GetPosition(0), (Vec3{11, 0, 0}));  // the first ten gave way
  EXPECT_EQ(trail.GetPosition(TrailRenderer::kMaxPoints - 1),
            (Vec3{TrailRenderer::kMaxPoints + 10, 0, 0}));
}

TEST_F(TrailRendererTest, DisablingClearsTheTrailAndOutOfRangeReadsAreErrors) {
  TrailRenderer& trail = MakeTrail(100, 0.1f);
  Move(trail, 1, 5);
  EXPECT_EQ(trail.positionCount(), 5);
  EXPECT_EQ(world().Service<FxSystem>().trailRenderers().size(), 1u);
  trail.SetEnabled(false);
  EXPECT_EQ(trail.positionCount(), 0);
  EXPECT_TRUE(world().Service<FxSystem>().trailRenderers().empty());
  // Reading an empty trail returns zero and logs an error.
  EXPECT_EQ(trail.GetPosition(0), Vec3::zero);
  EXPECT_TRUE(log().Contains("TrailRenderer on \"hand\": GetPosition index 0 is outside"));
  trail.SetEnabled(true);
  // Starts afresh after enabling: two moves give two points and none of the old five return.
  Move(trail, 1, 2);
  EXPECT_EQ(trail.positionCount(), 2);
  trail.Clear();
  EXPECT_EQ(trail.positionCount(), 0);
}

}  // namespace
}  // namespace eng
