/*
 * Covers the swing from its plain rules to its behaviour in the physics world. The rule tables fix
 * where the rope is anchored and which exit a given duration leads to; the SwingTest cases then
 * press the button, enter the state and step frames to see those rules at work on a real spring
 * joint. Entry creates the joint, the attach point and a layer exception, and every exit has to
 * undo them, so several tests look at the world after leaving.
 */
#include "game/player/traversal/swing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/physics.h"
#include "engine/physics/spring_joint.h"
#include "game/player/traversal/swing_rules.h"
#include "tests/game/player_traversal/traversal_fixture.h"

namespace game::test {
namespace {

TEST(SwingRules, AnchorTable) {
  struct Case {
    const char* name;
    bool ground;
    float height;
    float forward, up;
  };
  // Ground below wins over height: at 75 it gives 30/30, not 70/20. The height limits are strict,
  // so exactly 70 falls to the "above 50" row and exactly 30 to the lowest one.
  const Case cases[] = {
      {"ground below", true, 75, 30, 30}, {"above 70", false, 75, 70, 20},
      {"exactly 70", false, 70, 50, 20},  {"above 50", false, 51, 50, 20},
      {"above 30", false, 31, 40, 30},    {"exactly 30", false, 30, 30, 30},
      {"low", false, 5, 30, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SwingAnchorOffset o = SwingAnchorFor(c.ground, c.height);
    EXPECT_EQ(o.forward, c.forward);
    EXPECT_EQ(o.height, c.up);
  }
}

TEST(SwingRules, ExitByDuration) {
  struct Case {
    float seconds;
    SwingExit exit;
  };
  // Each limit belongs to the longer exit: 0.6 is already a low jump and 0.95 already a full one.
  const Case cases[] = {{0.5f, SwingExit::Fall},    {0.59f, SwingExit::Fall},
                        {0.6f, SwingExit::JumpLow}, {0.94f, SwingExit::JumpLow},
                        {0.95f, SwingExit::Jump},   {9, SwingExit::Jump}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(SwingExitFor(c.seconds), c.exit);
  }
}

class SwingTest : public TraversalFixture {
 protected:
  // Valid only while the swing runs, since leaving it takes the joint away.
  float RopeLength() const {
    return eng::Vec3::Distance(body->position(), swing->joint->connectedAnchor());
  }
};

TEST_F(SwingTest, AttachPointSitsAheadAndAboveByHeight) {
  Box({0, -0.5f, 0}, {20, 1, 20});  // ground under the low hero only
  struct Case {
    const char* name;
    eng::Vec3 at;
    eng::Vec3 anchor;
  };
  // Each anchor is the position plus the rule's offset: at height 75, 20 up and 70 ahead give (0,
  // 95, 70). The hero at x = 40 is beyond the ground, which ends at x = 10.
  const Case cases[] = {
      {"high up", {0, 75, 0}, {0, 95, 70}},
      {"just above 30", {40, 31, 0}, {40, 61, 40}},
      {"ground close below", {0, 3, 0}, {0, 33, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressSwing(true);
    Swinging(c.at);
    ASSERT_TRUE(swing->joint);
    const eng::Vec3 anchor = swing->joint->connectedAnchor();
    EXPECT_NEAR(anchor.x, c.anchor.x, 1e-3f);
    EXPECT_NEAR(anchor.y, c.anchor.y, 1e-3f);
    EXPECT_NEAR(anchor.z, c.anchor.z, 1e-3f);
    // For the low hero the offset is 30 up and 30 ahead, so d is about 42.4 and the shortest rope
    // about 10.6.
    const float d = eng::Vec3::Distance(c.at, c.anchor);
    EXPECT_NEAR(swing->joint->maxDistance(), d * swing->maxSpringRate, 1e-3f);
    EXPECT_NEAR(swing->joint->minDistance(), d * 0.25f, 1e-3f);
    fsm->ChangeState(fall);
  }
}

TEST_F(SwingTest, ReleaseWindowsPickTheExit) {
  struct Case {
    const char* name;
    float releaseAt;
    PlayerStateBase* exit;
  };
  const Case cases[] = {
      {"released early acts at 0.5 s: fall", 0.2f, fall},
      {"released at 0.7 s: low jump", 0.7f, jumpFromSwingLow},
      {"released at 1.2 s: jump", 1.2f, jumpFromSwing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PressSwing(true);
    Swinging({0, 75, 0});
    float t = 0;
    while (fsm->GetCurrentState() == swing && t < 3) {
      if (t >= c.releaseAt) PressSwing(false);
      Step();
      t += frameDelta();
      // The small slack absorbs the rounding of t, which is summed from 0.02 s frames.
      if (t < 0.5f - 1e-4f) {
        ASSERT_EQ(fsm->GetCurrentState(), swing) << "ended at " << t;
      }
    }
    EXPECT_EQ(fsm->GetCurrentState(), c.exit);
    // A release before the half second is kept and acts at 0.5 s: for 0.2 the expected end is
    // max(0.2, 0.5) = 0.5.
    EXPECT_NEAR(t, std::max(c.releaseAt, 0.5f), 0.05f);
  }
  // The pair comes from the start clip set up in the fixture; the swing hands it on to the jump.
  EXPECT_EQ(jumpFromSwing->desiredJump, (std::vector<int>{2, 3}));
}

// A swing left and entered again within half a second must not inherit the first entry's
// release permission.
TEST_F(SwingTest, ReenteredSwingWaitsItsOwnHalfSecond) {
  PressSwing(true);
  Swinging({0, 75, 0});
  StepSeconds(0.3f);
  fsm->ChangeState(fall);
  Swinging({0, 75, 0});
  PressSwing(false);
  StepSeconds(0.3f);  // 0.6 s after the first entry, 0.3 s after this one
  EXPECT_EQ(fsm->GetCurrentState(), swing);
  EXPECT_FALSE(swing->canRelease);
  // Now 0.55 s into this entry: past the half second, so the release acts, and short of 0.6 s, so
  // it ends in a fall.
  StepSeconds(0.25f);
  EXPECT_EQ(fsm->GetCurrentState(), fall);
}

TEST_F(SwingTest, RopeHoldsItsLengthOverAWholeSwing) {
  PressSwing(true);
  Swinging({0, 40, 0});
  const float entry = swing->distanceFromPoint;
  const float limit = swing->joint->maxDistance() + swing->joint->tolerance() + 0.05f;
  const float startY = body->position().y;
  float lowest = startY;
  float longest = 0;
  bool reversed = false;
  float t = 0;
  while (fsm->GetCurrentState() == swing && t < 10) {
    Step();
    t += frameDelta();
    // Stop before RopeLength, which would read a joint that the exit has already given up.
    if (fsm->GetCurrentState() != swing) break;
    const float length = RopeLength();
    ASSERT_LE(length, entry + 0.05f) << "at " << t;
    // The joint's own limit is applied only after two seconds; until then the rope just has to
    // stay within its entry length.
    if (t > 2) longest = std::max(longest, length);
    lowest = std::min(lowest, body->position().y);
    if (body->velocity().y > 1) reversed = true;
  }
  EXPECT_GT(t, 2);
  EXPECT_LE(longest, limit);
  EXPECT_LT(lowest, startY - 5);  // it dropped under the pivot ...
  EXPECT_TRUE(reversed);          // ... and swung up the other side
  // Held all along, it ends by its time limit.
  EXPECT_NEAR(t, Swing::kSwingTime, 0.05f);
  EXPECT_EQ(fsm->GetCurrentState(), jumpFromSwing);
}

TEST_F(SwingTest, RisingAbovePivotEndsTheSwingUnlessTheLoopIsOwned) {
  swing->loopDeloopSkillData = loopSkill.get();
  for (const bool owned : {false, true}) {
    SCOPED_TRACE(owned ? "loop owned" : "no loop");
    save->unlockedSkills.clear();
    if (owned) save->unlockedSkills.push_back(loopSkill.get());
    PressSwing(true);
    Swinging({0, 40, 0});
    body->SetVelocity({0, 0, 60});
    // From height 40 the anchor is 30 up, so the pivot is at 70 and 70.5 is just above it.
    const bool rose = RunUntil([&] { return body->position().y > 70.5f; }, 200);
    // Without the skill the swing may let go before 70.5 is reached, so only the owned case has to
    // get there.
    ASSERT_TRUE(rose || !owned);
    Step();
    if (owned) {
      EXPECT_EQ(fsm->GetCurrentState(), swing);
      EXPECT_TRUE(swing->spinning);
      EXPECT_EQ(swing->swingMaxTime, Swing::kLoopTime);
    } else {
      EXPECT_NE(fsm->GetCurrentState(), swing);
      EXPECT_LT(body->position().y, 72);  // it let go as it passed the pivot's height
    }
    fsm->ChangeState(fall);
  }
}

TEST_F(SwingTest, LeavingTidiesUpWhateverEndsIt) {
  const int props = eng::LayerMask::NameToLayer(world(), "Props");
  PressSwing(true);
  Swinging({0, 75, 0});
  EXPECT_TRUE(eng::Physics::GetIgnoreLayerCollision(world(), root->layer(), props));
  eng::Transform* point = swing->attachPoint.Get();
  ASSERT_NE(point, nullptr);
  // Kept as a plain pointer to inspect the joint after the exit. It may be used only until the
  // next Step, when the joint is gone.
  eng::SpringJoint* joint = swing->joint.Get();
  fsm->ChangeState(fall);
  EXPECT_FALSE(eng::Physics::GetIgnoreLayerCollision(world(), root->layer(), props));
  EXPECT_FALSE(joint->enabled());
  Step();
  EXPECT_EQ(root->GetComponent<eng::SpringJoint>(), nullptr);
  EXPECT_FALSE(swing->attachPoint);
}

TEST_F(SwingTest, GroundCloseBelowLands) {
  Box({0, -0.5f, 0}, {40, 1, 40});
  PressSwing(true);
  // The button stays held, so the ground 1.5 m below is what ends this swing, not a release.
  Swinging({0, 1.5f, 0});
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), land);
}

TEST_F(SwingTest, CountsEveryEntryOverAllInstances) {
  Swing& other = RealState<Swing>("swingFromGround");
  // The fixture hands the body only to its own states, so an extra instance needs it set here.
  other.rb = body;
  PressSwing(true);
  Swinging({0, 75, 0});
  fsm->ChangeState(&other);
  fsm->ChangeState(swing);
  // Swing, other, swing again: three entries, counted per world and not per instance.
  EXPECT_EQ(Swing::SwingCount(world()), 3);
}

}  // namespace
}  // namespace game::test
