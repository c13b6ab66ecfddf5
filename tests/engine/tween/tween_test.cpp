/*
 * Checks tweens from the outside: a test starts them on a node or on a value of its own, runs
 * whole frames with Step and reads the result. Each world has its own TweenSystem, which holds the
 * running tweens and steps them between Update and LateUpdate, and a Tween is a handle that reads
 * as inactive once its tween has gone. Most tests use a linear ease, so the value after a number
 * of frames is simple arithmetic. The later tests cover callbacks that act on tweens, bad input,
 * and handles used across several worlds.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/tween/tween_system.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// Frames of a tenth of a second keep the arithmetic of the expectations plain.
class TweenTest : public test::WorldFixture {
 protected:
  TweenTest() { SetFrameDelta(0.1f); }

  Transform& Node(const Vec3& at = Vec3::zero) {
    Transform& t = CreateObject("node").transform();
    t.SetPosition(at);
    return t;
  }

  // Uses FindService so that asking does not create the system. A world that has none counts as 0.
  int liveTweens() {
    TweenSystem* system = world().FindService<TweenSystem>();
    return system ? system->liveCount() : 0;
  }
};

TEST_F(TweenTest, MovesAlongItsEaseAndRestsExactlyOnTheEnd) {
  Transform& node = Node({1, 2, 3});
  int completions = 0;
  Tween tween =
      Tween::Move(node, {11, 2, -7}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
  EXPECT_TRUE(tween.IsPlaying());
  Step(5);
  // Halfway through ten frames: x is 1 + 10 / 2 = 6 and z is 3 - 10 / 2 = -2.
  EXPECT_NEAR(node.position().x, 6, 1e-4f);
  EXPECT_NEAR(node.position().z, -2, 1e-4f);
  EXPECT_EQ(completions, 0);
  Step(5);
  EXPECT_EQ(node.position(), (Vec3{11, 2, -7}));
  EXPECT_EQ(completions, 1);
  // A finished tween is let go unless SetAutoKill(false) was called, so its handle is no longer
  // active.
  EXPECT_FALSE(tween.IsActive());
  Step(3);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(liveTweens(), 0);
}

// Reads a node's x in Update and in LateUpdate of every frame.
class XProbe : public Component {
 public:
  void Update() override { inUpdate = node->position().x; }
  void LateUpdate() override { inLate = node->position().x; }
  // Must be set before the first frame, as both callbacks use it without a check.
  Transform* node = nullptr;
  // -1 is outside the range of the tween, so a callback that never ran shows up as a wrong value.
  float inUpdate = -1, inLate = -1;
};

TEST_F(TweenTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
  Transform& node = Node();
  XProbe& probe = CreateObject("probe").AddComponent<XProbe>();
  probe.node = &node;
  Tween::MoveX(node, 1, 0.2f).SetEase(Ease::Linear);
  Step();
  // The tween gains 0.5 a frame. In the first frame Update still sees 0 while LateUpdate sees 0.5,
  // and in the second Update sees that 0.5 and LateUpdate the end value.
  EXPECT_EQ(probe.inUpdate, 0);
  EXPECT_NEAR(probe.inLate, 0.5f, 1e-5f);
  Step();
  EXPECT_NEAR(probe.inUpdate, 0.5f, 1e-5f);
  EXPECT_EQ(probe.inLate, 1);
}

TEST_F(TweenTest, TheDefaultEaseIsOutQuad) {
  Transform& node = Node();
  Tween::MoveX(node, 10, 1.0f);
  Step(5);
  // Halfway through, this curve is at 1 - 0.5 * 0.5 = 0.75, so x is 7.5. A linear ease would give
  // 5.
  EXPECT_NEAR(node.position().x, 7.5f, 1e-4f);
}

// A move of one axis leaves the others to whoever else drives them.
TEST_F(TweenTest, AOneAxisMoveLeavesTheOtherAxesAlone) {
  // The six functions share one signature, so a pointer lets one loop test them all. "local" picks
  // the position to read back and "axis" the component that is tweened.
  struct Case {
    Tween (*start)(Transform&, float, float);
    bool local;
    int axis;
  };
  const Case cases[] = {
      {&Tween::MoveX, false, 0},     {&Tween::MoveY, false, 1},     {&Tween::MoveZ, false, 2},
      {&Tween::LocalMoveX, true, 0}, {&Tween::LocalMoveY, true, 1}, {&Tween::LocalMoveZ, true, 2},
  };
  for (const Case& c : cases) {
    // The parent stands at x = 100 to tell world from local positions. SetParent with false keeps
    // the node's local position, so its world x starts at 100.
    Transform& parent = Node({100, 0, 0});
    Transform& node = Node();
    node.SetParent(&parent, false);
    c.start(node, 4, 0.4f).SetEase(Ease::Linear);
    for (int frame = 0; frame < 4; ++frame) {
      Vec3 local = node.localPosition();
      for (int other = 0; other < 3; ++other) {
        // Four frames of 1 add 4 to both other axes. A tween that wrote the whole vector would
        // undo these pushes.
        if (other != c.axis) local[other] += 1;  // someone else pushes the other axes
      }
      node.SetLocalPosition(local);
      Step();
    }
    const Vec3 got = c.local ? node.localPosition() : node.position();
    for (int axis = 0; axis < 3; ++axis) {
      // The parent's 100 shows only in world x, and only when x is not the tweened axis. For MoveY
      // the world position ends at (104, 4, 4), while MoveX ends at x = 4 in spite of the parent.
      const float base = (!c.local && axis == 0) ? 100.0f : 0.0f;
      const float want = axis == c.axis ? 4.0f : base + 4.0f;
      EXPECT_NEAR(got[axis], want, 1e-4f)
          << "axis " << c.axis << (c.local ? " local" : " world") << ", reading axis " << axis;
    }
  }
}

TEST_F(TweenTest, RotatesTheShortestWayRound) {
  struct Case {
    float fromYaw, toYaw, halfwayYaw;
  };
  // NAN marks the row without a single right halfway direction. From 0 to 270 the short way is -90
  // degrees, so halfway is -45, which is 315.
  const Case cases[] = {
      {350, 10, 0},    // across north, not back round through 180
      {0, 270, 315},   // a quarter turn left, not three quarters right
      {90, -90, NAN},  // half a turn: either way is as short, but it must arrive
  };
  for (const Case& c : cases) {
    Transform& node = Node();
    node.SetRotation(Quat::Euler(0, c.fromYaw, 0));
    Tween::Rotate(node, Vec3{0, c.toYaw, 0}, 1.0f).SetEase(Ease::Linear);
    Step(5);
    if (!std::isnan(c.halfwayYaw)) {
      EXPECT_LT(Quat::Angle(node.rotation(), Quat::Euler(0, c.halfwayYaw, 0)), 0.05f)
          << c.fromYaw << " to " << c.toYaw;
    }
    // Holds for all three rows, whichever way the turn goes: after half the time the node has
    // turned half the shortest angle, which is 10, 45 and 90 degrees.
    EXPECT_NEAR(Quat::Angle(node.rotation(), Quat::Euler(0, c.fromYaw, 0)),
                std::fabs(Mathf::DeltaAngle(c.fromYaw, c.toYaw)) / 2, 0.05f);
    Step(5);
    EXPECT_LT(Quat::Angle(node.rotation(), Quat::Euler(0, c.toYaw, 0)), 0.01f);
  }
}

TEST_F(TweenTest, LookAtFacesThePointFromWhereTheTurnStarts) {
  Transform& node = Node({0, 0, 0});
  // From the origin the point would lie at 45 degrees. The facing is worked out when the delay
  // ends, from where the node stands then. Two frames of delay and two of turning make up the four
  // steps below.
  Tween::LookAt(node, {10, 0, 10}, 0.2f).SetDelay(0.2f);
  node.SetPosition({10, 0, 0});  // moved before the turn starts: the point is now straight ahead
  Step(4);
  EXPECT_EQ(node.forward(), Vec3::forward);
}

TEST_F(TweenTest, ScalesUniformlyOrPerAxis) {
  Transform& node = Node();
  Tween::Scale(node, 3.0f, 0.2f);
  Step(2);
  EXPECT_EQ(node.localScale(), (Vec3{3, 3, 3}));
  // This tween starts from the scale of 3 that the last one left, and moves each axis to an end of
  // its own.
  Tween::Scale(node, Vec3{1, 2, 0.5f}, 0.2f);
  Step(2);
  EXPECT_EQ(node.localScale(), (Vec3{1, 2, 0.5f}));
}

TEST_F(TweenTest, RealTimeTweensAndTheirDelaysRunWhileTimeIsStopped) {
  Transform& gameClock = Node();
  Transform& realClock = Node();
  Tween::MoveX(gameClock, 1, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
  Tween::MoveX(realClock, 1, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear).SetRealTime();
  // A time scale of 0 stops game time, while real time goes on by the full frame.
  Time::SetTimeScale(world(), 0);
  Step(2);  // the delay has just run out
  EXPECT_EQ(realClock.position().x, 0);
  Step();
  EXPECT_NEAR(realClock.position().x, 0.5f, 1e-4f);
  Step();
  EXPECT_EQ(realClock.position().x, 1);
  // Ten more frames do not use up any of the delay of the tween on game time. Once time runs again
  // it still needs all four frames, two for the delay and two to move.
  Step(10);
  EXPECT_EQ(gameClock.position().x, 0);
  Time::SetTimeScale(world(), 1);
  Step(4);
  EXPECT_EQ(gameClock.position().x, 1);
}

TEST_F(TweenTest, GameTimeTweensFollowTheTimeScale) {
  Transform& node = Node();
  Tween::MoveX(node, 1, 1.0f).SetEase(Ease::Linear);
  Time::SetTimeScale(world(), 0.5f);
  Step(4);
  // Four frames of 0.1 at half speed are 0.2 seconds of a tween that lasts 1.
  EXPECT_NEAR(node.position().x, 0.2f, 1e-4f);
}

// Tweens queued behind each other by their delays each start from where the last one left off.
TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayEnds) {
  Transform& node = Node();
  // The three tweens run one after the other: a turn to 10 degrees in the first frame, a turn to
  // -10 in the second, and a move over the third and fourth.
  Tween::LocalRotate(node, Vec3{0, 0, 10}, 0.1f).SetEase(Ease::Linear);
  Tween::LocalRotate(node, Vec3{0, 0, -10}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  Tween::LocalMoveX(node, 5, 0.2f).SetDelay(0.2f).SetEase(Ease::Linear);
  Step();
  EXPECT_LT(Quat::Angle(node.localRotation(), Quat::Euler(0, 0, 10)), 0.01f);
  node.SetLocalPosition({3, 0, 0});  // moved during the move's delay
  Step();
  EXPECT_LT(Quat::Angle(node.localRotation(), Quat::Euler(0, 0, -10)), 0.01f);
  // The second turn has ended and the delay of the move has just run out, so x is still the 3 set
  // from outside.
  EXPECT_EQ(node.localPosition().x, 3);
  Step();
  EXPECT_NEAR(node.localPosition().x, 4, 1e-4f);  // halfway from 3, not from 0
}

TEST_F(TweenTest, KillStopsWhereItStandsOrJumpsToTheEndAndCompletes) {
  struct Case {
    bool complete;
    float x;
    int completions;
  };
  // One frame of four brings x from 0 to 2. A plain kill leaves it there and does not call the
  // completion, while a completing kill writes 8 and calls it once.
  for (const Case c : {Case{false, 2, 0}, Case{true, 8, 1}}) {
    Transform& node = Node();
    int completions = 0;
    Tween tween =
        Tween::MoveX(node, 8, 0.4f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step();
    tween.Kill(c.complete);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(node.position().x, c.x, 1e-4f);
    EXPECT_EQ(completions, c.completions);
    // Long enough for the tween to have finished, so one that was still running would change x or
    // the count.
    Step(6);
    EXPECT_NEAR(node.position().x, c.x, 1e-4f) << "complete " << c.complete;
    EXPECT_EQ(completions, c.completions);
    tween.Kill(true);  // a second kill of a dead handle does nothing
    EXPECT_EQ(completions, c.completions);
  }
}

TEST_F(TweenTest, CompletingAKillBeforeTheDelayEndsStillLandsOnTheEnd) {
  Transform& node = Node({1, 0, 0});
  Tween tween = Tween::MoveY(node, 6, 1.0f).SetDelay(5);
  // The tween has not started, so it has read no start value yet. The kill must still write the
  // end on its own axis at once, without a frame, and leave x at 1.
  tween.Kill(true);
  EXPECT_EQ(node.position(), (Vec3{1, 6, 0}));
}

TEST_F(TweenTest, ATweenDiesWithItsTargetWithoutCallingBack) {
  GameObject& object = CreateObject("target");
  // The holder is not animated. It is the owner of the custom tween, whose lambdas know nothing of
  // any object, and its destruction is what must end that tween.
  GameObject& holder = CreateObject("holder");
  float value = 0;
  int completions = 0, writesAfterDestroy = 0;
  bool destroyed = false;
  Tween move = Tween::MoveX(object.transform(), 5, 0.5f).OnComplete([&] { ++completions; });
  Tween custom = Tween::To(
                     holder, [&] { return value; },
                     [&](float v) {
                       if (destroyed) ++writesAfterDestroy;
                       value = v;
                     },
                     1.0f, 0.5f)
                     .OnComplete([&] { ++completions; });
  Step();
  world().Destroy(object);
  world().Destroy(holder);
  Step();  // destroyed at the end of this frame
  // The setter may still be called in the frame that destroys the holder, so writes are counted
  // only from here on.
  destroyed = true;
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(custom.IsActive());
  Step(10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(writesAfterDestroy, 0);
  EXPECT_EQ(liveTweens(), 0);
  // Ending along with its target is normal for a tween, so nothing may be logged about it.
  EXPECT_EQ(log().Count(LogLevel::Warning) + log().Count(LogLevel::Error), 0);
}

TEST_F(TweenTest, KillAllStopsOnlyTheTargetsTweens) {
  Transform& a = Node();
  Transform& b = Node();
  Tween::MoveX(a, 1, 1);
  Tween::Scale(a, 2, 1);
  Tween::MoveX(b, 1, 1);
  // The result is the number of tweens killed. No frame has run yet, so a stays at its start
  // values.
  EXPECT_EQ(Tween::KillAll(a), 2);
  Step(20);
  EXPECT_EQ(a.position().x, 0);
  EXPECT_EQ(a.localScale(), Vec3::one);
  EXPECT_EQ(b.position().x, 1);
}

TEST_F(TweenTest, ACompletionCanChainTheNextTween) {
  Transform& node = Node();
  std::vector<float> turns;
  // Both are declared before either is assigned, because each lambda uses the other by reference.
  // They are assigned before shrink is first called, so OnComplete is never given an empty
  // function.
  std::function<void()> shrink, expand;
  shrink = [&] {
    turns.push_back(node.localScale().x);
    Tween::Scale(node, 0.5f, 0.2f).SetEase(Ease::Linear).OnComplete(expand);
  };
  expand = [&] {
    turns.push_back(node.localScale().x);
    Tween::Scale(node, 1.5f, 0.2f).SetEase(Ease::Linear).OnComplete(shrink);
  };
  shrink();
  Step(8);  // two frames a leg: each leg takes its first step in the frame after the last ended
  // The first entry comes from the direct call to shrink and the other four from the legs that
  // ended in eight frames. The tween still alive is the fifth leg, started but not yet stepped.
  EXPECT_EQ(turns, (std::vector<float>{1, 0.5f, 1.5f, 0.5f, 1.5f}));
  EXPECT_EQ(liveTweens(), 1);
}

TEST_F(TweenTest, ACallbackThatKillsItsOwnTweenIsSafe) {
  Transform& node = Node();
  // Declared first so that the setter can capture it by reference and find the handle there when
  // it runs. The kill then happens while the system is in the middle of stepping this very tween.
  Tween tween;
  int writes = 0;
  tween = Tween::To(
      node, [&] { return 0.0f; },
      [&](float) {
        ++writes;
        tween.Kill();
      },
      1.0f, 1.0f);
  Step(3);
  EXPECT_EQ(writes, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, TheYoungerOfTwoTweensOnOneValueWins) {
  Transform& node = Node();
  Tween::MoveX(node, -10, 0.5f).SetEase(Ease::Linear);
  Tween::MoveX(node, 10, 0.5f).SetEase(Ease::Linear);
  Step(5);
  // Both tweens write x in the same frame, and the one started later writes last, so its value
  // stands.
  EXPECT_EQ(node.position().x, 10);
}

TEST_F(TweenTest, AKeptTweenRestartsAndPlaysBackToItsStart) {
  Transform& node = Node({2, 0, 0});
  // Without the automatic kill the tween stays after its end, active but not playing, and can be
  // run again. It moves by 1 a frame, from 2 to 6.
  Tween tween = Tween::MoveX(node, 6, 0.4f).SetEase(Ease::Linear).SetAutoKill(false);
  Step(4);
  EXPECT_EQ(node.position().x, 6);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  tween.PlayBackwards();
  Step();
  EXPECT_NEAR(node.position().x, 5, 1e-4f);
  tween.PlayForward();
  Step();
  EXPECT_NEAR(node.position().x, 6, 1e-4f);
  tween.PlayBackwards();
  // Two frames more than the way back needs: it stops at its start and does not run past it.
  Step(6);
  EXPECT_EQ(node.position().x, 2);
  EXPECT_FALSE(tween.IsPlaying());
  node.SetPosition({50, 0, 0});
  tween.Restart();  // from the values it first started from, not from where the node is now
  // Restart writes the start value at once, before a frame has run. Two frames later x is 2 + 2 =
  // 4.
  EXPECT_EQ(node.position().x, 2);
  Step(2);
  EXPECT_NEAR(node.position().x, 4, 1e-4f);
}

TEST_F(TweenTest, APausedTweenHoldsUntilPlayed) {
  Transform& node = Node();
  Tween tween = Tween::MoveX(node, 1, 0.4f).SetEase(Ease::Linear);
  Step();
  tween.Pause();
  EXPECT_FALSE(tween.IsPlaying());
  Step(5);
  // The five paused frames do not count, so x holds at the quarter reached in the first frame and
  // three more finish the move.
  EXPECT_NEAR(node.position().x, 0.25f, 1e-4f);
  tween.Play();
  Step(3);
  EXPECT_EQ(node.position().x, 1);
}

TEST_F(TweenTest, BadTimesFromCodeAreWarnedAndRunAsACut) {
  for (float bad :
       {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Transform& node = Node();
    int completions = 0;
    // The bad number is used for both the duration and the delay. Each is taken as 0, so the move
    // ends within a single frame and still calls its completion.
    Tween::MoveX(node, 3, bad).SetDelay(bad).OnComplete([&] { ++completions; });
    Step();
    EXPECT_EQ(node.position().x, 3);
    EXPECT_EQ(completions, 1);
  }
  // Three bad values, each warned about once for the duration and once for the delay.
  EXPECT_EQ(log().Count(LogLevel::Warning), 6);
}

TEST_F(TweenTest, CustomValuesOfEveryKindInterpolate) {
  // Only the owner of the tweens, for their lifetime and their world. Its own transform is not
  // touched.
  Transform& owner = Node();
  float f = 0;
  Vec2 v2;
  Vec3 v3;
  Color c = Color::black;
  Quat q = Quat::identity;
  Tween::To(
      owner, [&] { return f; }, [&](float v) { f = v; }, 4.0f, 0.2f)
      .SetEase(Ease::Linear);
  Tween::To(
      owner, [&] { return v2; }, [&](Vec2 v) { v2 = v; }, Vec2{2, -2}, 0.2f)
      .SetEase(Ease::Linear);
  Tween::To(
      owner, [&] { return v3; }, [&](Vec3 v) { v3 = v; }, Vec3{0, 0, 8}, 0.2f)
      .SetEase(Ease::Linear);
  Tween::To(
      owner, [&] { return c; }, [&](Color v) { c = v; }, Color::white, 0.2f)
      .SetEase(Ease::Linear);
  Tween::To(
      owner, [&] { return q; }, [&](Quat v) { q = v; }, Quat::Euler(0, 90, 0), 0.2f)
      .SetEase(Ease::Linear);
  Step();
  // After one of two frames each value is halfway: 2 of 4, 45 of 90 degrees, and a mid grey
  // between black and white, whose alpha stays 1.
  EXPECT_NEAR(f, 2, 1e-5f);
  EXPECT_EQ(v2, (Vec2{1, -1}));
  EXPECT_EQ(v3, (Vec3{0, 0, 4}));
  EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_LT(Quat::Angle(q, Quat::Euler(0, 45, 0)), 0.01f);
}

TEST_F(TweenTest, HandlesResolveInTheirOwnWorldAndReadEmptyOnceItGoes) {
  Transform& node = Node();
  Tween mine = Tween::MoveX(node, 1, 1);
  Tween none;
  // A handle that was never given a tween accepts calls and does nothing.
  none.Kill(true);
  EXPECT_FALSE(none.IsActive());
  // Declared outside the block so that the handle outlives the world its tween runs in.
  Tween gone;
  {
    World other;
    Transform& there = other.CreateGameObject("there").transform();
    Tween theirs = Tween::MoveX(there, 1, 1);  // the same slot in its own pool
    // Slots are numbered within each world's pool, so a handle must also tell worlds apart or
    // these two would be the same.
    EXPECT_NE(theirs, mine);
    EXPECT_TRUE(theirs.IsActive());
    EXPECT_TRUE(mine.IsActive()) << "a handle read another world, not its own";
    mine.Pause();
    EXPECT_FALSE(mine.IsPlaying());
    EXPECT_TRUE(theirs.IsPlaying()) << "a pause reached another world's tween";
    theirs.Kill();
    EXPECT_FALSE(theirs.IsActive());
    EXPECT_TRUE(mine.IsActive());
    gone = Tween::MoveX(there, 2, 1);
    EXPECT_TRUE(gone.IsActive());
  }
  EXPECT_FALSE(gone.IsActive());
  // The world has been destroyed, yet the handle can still be used: a kill does nothing and the
  // duration reads 0.
  gone.Kill(true);
  EXPECT_EQ(gone.duration(), 0);
  // A world made later takes the gone one's table number; the old handle still names nothing.
  World later;
  Tween fresh = Tween::MoveX(later.CreateGameObject("later").transform(), 1, 1);
  EXPECT_TRUE(fresh.IsActive());
  EXPECT_FALSE(gone.IsActive());
  mine.Play();
  EXPECT_TRUE(mine.IsPlaying());
}

TEST_F(TweenTest, AnOwnerlessTweenRunsInTheWorldGiven) {
  float value = 0;
  int completions = 0;
  // Takes the world in place of an owner object, so no object's destruction can end this tween.
  Tween::To(
      world(), [&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.2f)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++completions; });
  World other;
  other.Step(0.1f);
  EXPECT_EQ(value, 0) << "another world advanced the tween";
  // The tween system is made on demand, so a world where no tween was started has none, even after
  // a frame.
  EXPECT_EQ(other.FindService<TweenSystem>(), nullptr);
  Step();
  EXPECT_NEAR(value, 1, 1e-5f);
  Step();
  EXPECT_EQ(value, 2);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, AnOwnerOutsideAnyWorldIsAnErrorAndStartsNothing) {
  // An Object that belongs to no world, so there is no tween system that could run a tween for it.
  struct Loose : Object {};
  Loose loose;
  float value = 0;
  Tween tween = Tween::To(
      loose, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
  EXPECT_FALSE(tween.IsActive());
  // The handle returned equals an empty one, so a caller can go on using it without a special
  // case.
  EXPECT_EQ(tween, Tween{});
  EXPECT_EQ(log().Count(LogLevel::Error), 1);
  Step(3);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(liveTweens(), 0);
  EXPECT_EQ(Tween::KillAll(loose), 0);
}

TEST_F(TweenTest, KillAllActsOnTheTargetsWorld) {
  Transform& node = Node();
  Tween::MoveX(node, 1, 1);
  Tween::Scale(node, 2, 1);
  World other;
  Transform& there = other.CreateGameObject("there").transform();
  Tween theirs = Tween::MoveX(there, 1, 1);
  // Counts and kills the two tweens of this node and leaves the one in the other world running.
  EXPECT_EQ(Tween::KillAll(node), 2);
  EXPECT_EQ(liveTweens(), 0);
  EXPECT_TRUE(theirs.IsActive());
  EXPECT_EQ(Tween::KillAll(there), 1);
  // Nothing is left to kill the second time, which is a plain 0.
  EXPECT_EQ(Tween::KillAll(there), 0);
}

}  // namespace
}  // namespace eng
