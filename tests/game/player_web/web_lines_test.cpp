/*
 * Checks the web lines by reading back the points they write to their line renderers, frame by
 * frame. MakeLine builds a rope with a fixed wave and the shared hand as its near end; a test then
 * sets the target and steps the world, and the rope's spring makes the wave fade while the far end
 * travels out. Other tests cover the bundle that passes its settings to child ropes, the rope that
 * reads its ends from a swing, and the short strand on the hand. The spring and the weight curve
 * are also tested alone, without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/fx/line_renderer.h"
#include "game/player/web/affect_curve.h"
#include "game/player/web/grappling_rope.h"
#include "game/player/web/spring.h"
#include "game/player/web/swing_rope_source.h"
#include "game/player/web/web.h"
#include "game/player/web/web_hand_effect.h"
#include "game/player/web/web_multi_line.h"
#include "game/player/web/zipping_rope.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

constexpr float kNear = 1e-4f;

void ExpectNear(const eng::Vec3& a, const eng::Vec3& b, float tolerance = kNear) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Projects the point onto the line and clamps the result to the segment, so points beyond an end
// measure to that end. For p (0, 1, 5) and a segment from the origin to (0, 0, 10), t is 50 / 100
// = 0.5 and the distance is 1. The ends must differ, or the division is by zero.
float DistanceToSegment(const eng::Vec3& p, const eng::Vec3& a, const eng::Vec3& b) {
  const eng::Vec3 ab = b - a;
  const float t = std::clamp(eng::Vec3::Dot(p - a, ab) / eng::Vec3::Dot(ab, ab), 0.0f, 1.0f);
  return (p - (a + ab * t)).Magnitude();
}

class WebLinesTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { hand = &CreateObject("hand").transform(); }

  // A wavy rope as the templates set them up.
  template <class Line>
  Line& MakeLine(float velocity = 20, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = CreateObject("line", parent);
    o.AddComponent<eng::LineRenderer>();
    Line& line = o.AddComponent<Line>();
    line.quality = 20;
    line.damper = 14;
    line.strength = 800;
    line.velocity = velocity;
    line.waveCount = 3;
    line.waveHeight = 1;
    // The weight is zero at both ends and full in the middle, so the wave bends the rope without
    // lifting it off the hand or the target.
    line.affectCurve.keys = {{0, 0}, {0.5f, 1}, {1, 0}};
    line.webShooterTransform = hand;
    return line;
  }
  static eng::Vec3 Point(const WebLine& line, int i) { return line.lr->GetPosition(i); }
  // Quality counts segments, and a rope has one more point than that: 20 segments give 21 points,
  // the last at index 20.
  static eng::Vec3 Last(const WebLine& line) { return Point(line, line.quality); }
  // Gives the largest distance of any rope point from the straight segment a to b; zero means no
  // visible wave.
  static float MaxOffLine(const WebLine& line, const eng::Vec3& a, const eng::Vec3& b) {
    float worst = 0;
    for (int i = 0; i <= line.quality; ++i) {
      worst = std::max(worst, DistanceToSegment(Point(line, i), a, b));
    }
    return worst;
  }

  eng::Transform* hand = nullptr;
};

TEST_F(WebLinesTest, ZippingRopeReachesOneUnitBelowItsPoint) {
  ZippingRope& rope = MakeLine<ZippingRope>();
  rope.zipPoint = {0, 20, 30};
  Step();
  ASSERT_EQ(rope.lr->positionCount(), 21);
  ExpectNear(Point(rope, 0), {0, 0, 0});
  // The far end travels: a fifth of the way (12/s at 60 fps) on the first frame.
  EXPECT_LT(Last(rope).Magnitude(), 10.0f);
  // Closing a fifth of the gap each frame leaves 0.8 to the power of 120 after two seconds, far
  // below the tolerance.
  Step(120);
  ExpectNear(Last(rope), {0, 19, 30}, 1e-3f);
  // By then the wave has died away: a straight line from the hand.
  EXPECT_LT(MaxOffLine(rope, {0, 0, 0}, {0, 19, 30}), 1e-3f);
}

TEST_F(WebLinesTest, WaveKicksOutThenSettles) {
  ZippingRope& rope = MakeLine<ZippingRope>();
  rope.zipPoint = {0, 1, 40};
  // A time this long keeps the near end on the hand throughout, so only the spring can change the
  // shape between the two measurements.
  rope.maxTimer = 99999;
  Step(3);
  const float early = MaxOffLine(rope, Point(rope, 0), Last(rope));
  EXPECT_GT(early, 0.05f);
  Step(180);
  // The wave is compared with its own early size, so the check does not depend on the exact height
  // of the kick.
  EXPECT_LT(MaxOffLine(rope, Point(rope, 0), Last(rope)), early * 0.01f);
}

TEST_F(WebLinesTest, WithoutAKickTheLineIsStraightFromTheFirstFrame) {
  // With no starting velocity the spring stays at rest at zero and gives the wave no height, even
  // while the far end is still travelling.
  ZippingRope& rope = MakeLine<ZippingRope>(0);
  rope.zipPoint = {5, 11, 20};
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    EXPECT_EQ(rope.spring.Value(), 0.0f);
    EXPECT_LT(MaxOffLine(rope, {0, 0, 0}, {5, 10, 20}), 1e-4f) << "frame " << frame;
  }
}

TEST_F(WebLinesTest, NearEndFollowsTheHandUntilReleased) {
  struct Case {
    float maxTimer;
    int stillFollowing;  // a frame whose draw still reads the hand
    int letGo;           // a frame whose draw no longer does (0: never)
  };
  // Frames are 1/60 s: 0.04 s is two frames and a bit, so the third draw is already released.
  for (const Case c : {Case{0.04f, 2, 3}, Case{10, 590, 610}, Case{99999, 700, 0}}) {
    SCOPED_TRACE(c.maxTimer);
    hand->SetPosition({0, 0, 0});
    ZippingRope& rope = MakeLine<ZippingRope>();
    rope.zipPoint = {0, 30, 30};
    rope.maxTimer = c.maxTimer;
    for (int frame = 1; frame <= std::max(c.stillFollowing, c.letGo); ++frame) {
      // The hand moves one unit per frame, so a near end that still follows has z equal to the
      // frame number, and one that was let go falls behind by more than half a unit.
      hand->SetPosition({0, 0, static_cast<float>(frame)});
      Step();
      if (frame == c.stillFollowing) {
        EXPECT_FLOAT_EQ(Point(rope, 0).z, static_cast<float>(frame));
      }
      if (frame == c.letGo) {
        EXPECT_LT(Point(rope, 0).z, static_cast<float>(frame) - 0.5f);
      }
    }
    EXPECT_EQ(rope.released, c.letGo != 0);
    world().DestroyImmediate(rope.gameObject());
  }
}

TEST_F(WebLinesTest, BadQualityIsRefusedWithOneLine) {
  // Covers zero, a negative count and the first value above the limit. Each must switch the rope
  // off before it writes a point, and log a single error.
  for (int quality : {0, -3, WebLine::kMaxQuality + 1}) {
    log().Clear();
    ZippingRope& rope = MakeLine<ZippingRope>();
    rope.quality = quality;
    Step();
    EXPECT_FALSE(rope.enabled());
    EXPECT_EQ(rope.lr->positionCount(), 0);
    EXPECT_EQ(log().Count(eng::LogLevel::Error), 1) << quality;
  }
}

TEST_F(WebLinesTest, DrawingAllocatesNothingOnceWarm) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  ZippingRope& rope = MakeLine<ZippingRope>();
  rope.zipPoint = {0, 20, 30};
  // The first frames may allocate while buffers grow; counting starts only after them, so the zero
  // applies to steady drawing.
  Step(2);
  eng::test::StartCountingAllocations();
  Step(30);
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
}

TEST_F(WebLinesTest, WebHitsAMovingTargetAlmostAtOnce) {
  eng::GameObject& target = CreateObject("target");
  target.transform().SetPosition({0, 0, 10});
  Web& web = MakeLine<Web>(0);
  web.zipPoint = &target.transform();
  web.useWebEnd = false;
  Step(2);
  // 120/s at 60 fps: the far end closes the whole gap each frame.
  ExpectNear(Last(web), {0, 0, 10});
  target.transform().SetPosition({4, 0, 10});
  Step();
  ExpectNear(Last(web), {4, 0, 10});
}

TEST_F(WebLinesTest, WebEndSticksToTheTargetAndGoesWithTheLine) {
  eng::test::TempDataDir data;
  // The template file has to be on disk before the lookup below, which searches the directory set
  // on the next line.
  data.Write("templates/TestWebEnd.json", R"({"name": "TestWebEnd", "components": []})");
  eng::Templates::SetDataDir(world(), data.path());
  eng::GameObject& target = CreateObject("target");
  target.transform().SetPosition({0, 5, 10});
  Web& web = MakeLine<Web>();
  web.zipPoint = &target.transform();
  web.webEnd = eng::Templates::Find(world(), "TestWebEnd");
  Step();
  eng::GameObject* end = web.webEndGO.Get();
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(end->transform().parent(), &target.transform());
  ExpectNear(end->transform().position(), {0, 5, 10});
  ExpectNear(end->transform().forward(), eng::Vec3{0, 5, 10}.Normalized(), 1e-3f);
  // The reference tests false once its object is destroyed, so it can be checked after the web has
  // gone, where the raw pointer could not.
  const eng::Ref<eng::GameObject> endRef = end;
  world().Destroy(web.gameObject());
  Step();
  EXPECT_FALSE(endRef);
  EXPECT_EQ(target.transform().childCount(), 0);
}

TEST_F(WebLinesTest, BundleHandsItsRopesTheTargetAndLaterTimes) {
  eng::GameObject& bundleObject = CreateObject("bundle");
  WebMultiLine& bundle = bundleObject.AddComponent<WebMultiLine>();
  std::array<ZippingRope*, 3> ropes{};
  for (ZippingRope*& rope : ropes) {
    rope = &MakeLine<ZippingRope>(20, &bundleObject);
    // The ropes start without a hand and inactive, so a correct near end and an active object can
    // only have come from the bundle.
    rope->webShooterTransform = nullptr;
    rope->gameObject().SetActive(false);
    bundle.webList.emplace_back(rope);
  }
  eng::GameObject& otherHand = CreateObject("rightHand");
  otherHand.transform().SetPosition({1, 2, 0});
  bundle.side = HandSide::Right;
  bundle.zipPoint = {0, 40, 20};
  bundle.webShooterTransform = &otherHand.transform();
  bundle.maxTimer = 10;
  Step(2);
  for (const ZippingRope* rope : ropes) {
    EXPECT_TRUE(rope->gameObject().activeSelf());
    EXPECT_EQ(rope->side, HandSide::Right);
    ExpectNear(rope->zipPoint, {0, 40, 20});
    EXPECT_EQ(rope->webShooterTransform.Get(), &otherHand.transform());
    ExpectNear(Point(*rope, 0), {1, 2, 0});
  }
  // Ropes that are already running must also get a changed time, which is how a bundle can keep
  // hold of lines it has fired.
  bundle.maxTimer = 99999;
  Step();
  for (const ZippingRope* rope : ropes) EXPECT_EQ(rope->maxTimer, 99999.0f);
}

// Gives the rope just what it asks of a swing: whether it holds, where it is attached, and the
// hand, which is this object's own position. Tests switch attached by hand.
class FakeSwing : public eng::Component, public ISwingRopeSource {
  SF_TYPE(FakeSwing)
  bool HasAttachPoint() const override { return attached; }
  eng::Vec3 AttachPoint() const override { return attach; }
  eng::Vec3 RopeHandPosition() const override { return transform().position(); }
  bool attached = true;
  eng::Vec3 attach{0, 30, 20};
};

TEST_F(WebLinesTest, GrapplingRopeDrawsOnlyWhileTheSwingHolds) {
  FakeSwing& swing = CreateObject("swing").AddComponent<FakeSwing>();
  swing.attached = false;
  eng::GameObject& o = CreateObject("rope");
  o.AddComponent<eng::LineRenderer>();
  GrapplingRope& rope = o.AddComponent<GrapplingRope>();
  rope.quality = 10;
  rope.waveCount = 2;
  rope.waveHeight = 1;
  rope.velocity = 15;
  rope.strength = 800;
  rope.damper = 14;
  rope.swingState = &swing;
  Step(3);
  EXPECT_EQ(rope.lr->positionCount(), 0);
  swing.attached = true;
  Step(120);
  ASSERT_EQ(rope.lr->positionCount(), 11);
  ExpectNear(rope.lr->GetPosition(0), {0, 0, 0}, 1e-3f);
  ExpectNear(rope.lr->GetPosition(10), {0, 30, 20}, 1e-2f);
  swing.attached = false;
  // Read after the swing lets go but before the next frame. The hand then moves away, so an exact
  // match shows that the drawn points are left alone.
  const eng::Vec3 kept = rope.lr->GetPosition(5);
  swing.transform().SetPosition({3, 3, 3});
  Step(5);
  ExpectNear(rope.lr->GetPosition(5), kept, 0);
}

TEST_F(WebLinesTest, HandStrandHangsBelowItsParent) {
  eng::GameObject& strand = CreateObject("strand", &hand->gameObject());
  strand.AddComponent<eng::LineRenderer>();
  WebHandEffect& effect = strand.AddComponent<WebHandEffect>();
  effect.length = 0.7f;
  hand->SetPosition({2, 3, 4});
  Step();
  ExpectNear(effect.web->GetPosition(0), {2, 3, 4});
  // The strand hangs straight down by its length: 3 - 0.7 = 2.3.
  ExpectNear(effect.web->GetPosition(1), {2, 2.3f, 4});
}

TEST(SpringTest, DampedSwingSettlesOnItsTarget) {
  Spring spring;
  spring.SetStrength(100);
  spring.SetDamper(10);
  spring.SetTarget(2);
  spring.Update(0.1f);
  // Semi-implicit: the value moves by the new velocity (100*2*0.1 = 20 -> +2).
  EXPECT_FLOAT_EQ(spring.Velocity(), 20);
  EXPECT_FLOAT_EQ(spring.Value(), 2);
  // Twenty seconds in small steps, ample time for the damper to remove the swing around the
  // target.
  for (int i = 0; i < 2000; ++i) spring.Update(0.01f);
  EXPECT_NEAR(spring.Value(), 2, 1e-3f);
  spring.Reset();
  EXPECT_EQ(spring.Value(), 0);
  EXPECT_EQ(spring.Velocity(), 0);
}

TEST(AffectCurveTest, SamplesBetweenKeysAndHoldsPastThem) {
  AffectCurve curve;
  EXPECT_EQ(curve.Evaluate(0.3f), 1);  // no keys: full weight
  curve.keys = {{0.2f, 0}, {0.6f, 1}, {1, 0.5f}};
  struct Case {
    float t, weight;
  };
  // Between keys the weight is linear: 0.4 lies halfway between 0.2 and 0.6, giving 0.5, and 0.8
  // lies halfway between weights 1 and 0.5, giving 0.75. Before the first key and after the last,
  // the end weight holds.
  for (const Case c : {Case{0, 0}, Case{0.2f, 0}, Case{0.4f, 0.5f}, Case{0.6f, 1},
                       Case{0.8f, 0.75f}, Case{1, 0.5f}, Case{2, 0.5f}}) {
    EXPECT_NEAR(curve.Evaluate(c.t), c.weight, 1e-5f) << c.t;
  }
  EXPECT_TRUE(curve.Problem().empty());
  // Keys must be in rising order of time and hold real numbers; Problem returns a text for a curve
  // that breaks either rule and an empty one otherwise.
  curve.keys = {{0.5f, 1}, {0.2f, 0}};
  EXPECT_FALSE(curve.Problem().empty());
  curve.keys = {{0, NAN}};
  EXPECT_FALSE(curve.Problem().empty());
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FakeSwing, "Test.WebFakeSwing", SF_BASES(eng::Component));
