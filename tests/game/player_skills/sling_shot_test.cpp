/*
 * Drives the slingshot move through its start, hold, launch and fly phases and checks where it
 * hands over: to the dive, a swing, a jump or a climb. Beside the phases the tests follow one
 * shared switch, whether the player and props layers ignore each other. It turns on at launch and
 * must come back however the flight ends, so many cases read it both before and after a state
 * change.
 */
#include "game/player/skills/sling_shot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/world.h"
#include "game/player/skills/props_collision_guard.h"
#include "tests/game/player_skills/skills_fixture.h"

namespace game::test {
namespace {

using Phase = SlingShot::SlingShotPhase;

// Adds the real slingshot state and a wall object to the rig. The wall gets no collider here;
// contacts are handed to the state directly.
class SlingShotTest : public SkillsFixture {
 protected:
  static constexpr int kWallLayer = 11;

  void SetUp() override {
    SkillsFixture::SetUp();
    sling = &AddReal<SlingShot>("slingShot");
    sling->slingShotAnimStart = eng::ClipTransition("SlingShotStart");
    sling->slingShotAnimHold = eng::ClipTransition("SlingShotHold");
    sling->slingShotAnimLaunch = eng::ClipTransition("SlingShotLaunch");
    sling->slingShotAnimFly = eng::ClipTransition("SlingShotFly");
    states->slingShot = sling;
    // The layer mask is what makes the wall climbable, so the wall's layer and this bit have to
    // agree.
    data->climbableLayer = eng::LayerMask(1u << kWallLayer);
    wall = &CreateObject("wall");
    wall->SetLayer(kWallLayer);
  }

  // Returns on the first frame of the launch phase. A failed assertion leaves only this helper, so
  // the calling test would run on.
  void Launch() {
    Enter(*sling);
    ASSERT_TRUE(RunUntil([&] { return sling->phase == Phase::Launch; }, 200));
  }

  // A wall whose face leans tilt degrees from vertical, hit head on.
  void TouchWall(float tilt) {
    eng::Collision hit;
    hit.gameObject = wall;
    hit.contactCount = 1;
    const float r = tilt * 3.14159265f / 180;
    // At tilt 2 the normal is about (0, 0.035, -0.999); at 0 it points straight back along z. A
    // negative tilt only flips the sign of y.
    hit.contact.normal = eng::Vec3{0, std::sin(r), -std::cos(r)};  // from the wall toward us
    sling->CollisionEnter(hit);
  }

  SlingShot* sling = nullptr;
  eng::GameObject* wall = nullptr;
};

TEST_F(SlingShotTest, PlaysItsPhasesInOrderAndEndsInTheDive) {
  Enter(*sling);
  EXPECT_EQ(sling->phase, Phase::Start);
  // Each wait begins where the last one stopped, so a phase that was skipped or came out of order
  // runs into its frame limit.
  ASSERT_TRUE(RunUntil([&] { return sling->phase == Phase::Hold; }, 100));
  // Holding is not yet flying, so props must still collide here.
  EXPECT_FALSE(PropsIgnored());
  ASSERT_TRUE(RunUntil([&] { return sling->phase == Phase::Launch; }, 100));
  ASSERT_TRUE(RunUntil([&] { return sling->phase == Phase::Fly; }, 100));
  ASSERT_TRUE(StepUntilLeft(*sling, 200));
  EXPECT_EQ(fsm->GetCurrentState(), diveSlingShot);
}

TEST_F(SlingShotTest, TheLaunchThrowsTheHeroForwardAndUpWithPropsOff) {
  Launch();
  EXPECT_TRUE(PropsIgnored());
  EXPECT_TRUE(sling->launched());
  // 192 along the model's forward and 80 up, on a body of mass 1; the eased drag takes a little.
  const eng::Vec3 v = body->velocity();
  EXPECT_GT(v.z, 150);
  // The extra 0.01 allows for float rounding; the lower bounds leave room for drag but would catch
  // a missing push.
  EXPECT_LE(v.z, 192.01f);
  EXPECT_GT(v.y, 60);
  EXPECT_LE(v.y, 80.01f);
}

TEST_F(SlingShotTest, PropsComeBackWhenTheFlightEnds) {
  struct Case {
    const char* name;
    PlayerStateBase* next;
  };
  const Case cases[] = {
      {"landing", land}, {"climb", climb}, {"hit reaction", stagger}, {"swim", swimming}};
  // One hero runs all four cases, so a switch left on by one exit would spoil the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    // The dive counts as part of the flight, so the switch has to survive this change and several
    // frames after it.
    fsm->ChangeState(diveSlingShot);
    Step(3);
    EXPECT_TRUE(PropsIgnored()) << "the dive is still the flight";
    fsm->ChangeState(c.next);
    Step();
    EXPECT_FALSE(PropsIgnored());
    // The pending flag is checked as well as the layers, since a flight still marked as pending
    // could act on a later state change.
    EXPECT_FALSE(root->GetComponent<PropsCollisionGuard>()->flightPending());
    fsm->ChangeState(idle);
    Step();
  }
}

TEST_F(SlingShotTest, ASwingAfterTheLaunchTakesTheSwitchOver) {
  // Takes the energy cost out of the picture, so the swing cannot be refused for lack of it.
  save->noEnergyCost = true;
  Launch();
  input->swing = true;
  Step();
  input->swing = false;
  EXPECT_EQ(fsm->GetCurrentState(), swing);
  Step();
  // The swing keeps props off while it lasts and restores them at its own exit.
  EXPECT_FALSE(root->GetComponent<PropsCollisionGuard>()->flightPending());
  EXPECT_TRUE(PropsIgnored());
}

TEST_F(SlingShotTest, OtherMovesMayEndTheFlightByName) {
  Launch();
  fsm->ChangeState(diveSlingShot);
  // The operation is called by name on the root, and the result of 1 shows that exactly one call
  // was answered. The dive is still current, so the restore cannot come from a state change.
  EXPECT_EQ(world().CallOperation(*root, "RestorePropsCollision"), 1);
  EXPECT_FALSE(PropsIgnored());
}

// The same input leads elsewhere depending on the phase: a swing after launch, a jump before it.
TEST_F(SlingShotTest, SwingBeforeTheLaunchJumpsAndLeavesPropsOn) {
  struct Case {
    const char* name;
    Phase phase;
  };
  const Case cases[] = {{"start", Phase::Start}, {"hold", Phase::Hold}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(*sling);
    ASSERT_TRUE(RunUntil([&] { return sling->phase == c.phase; }, 100));
    input->swing = true;
    Step();
    input->swing = false;
    EXPECT_EQ(fsm->GetCurrentState(), jump);
    EXPECT_FALSE(sling->launched());
    EXPECT_FALSE(PropsIgnored());
    // Waits a full second, 50 frames, so any clip event left over from the cancelled move would
    // have time to fire.
    StepSeconds(1);
    EXPECT_EQ(fsm->GetCurrentState(), jump) << "the cancelled clip must not launch later";
    EXPECT_FALSE(PropsIgnored());
  }
}

TEST_F(SlingShotTest, ClimbsOnlyWallsWithinADegreeOfVertical) {
  struct Case {
    const char* name;
    float tilt;
    bool climbs;
  };
  const Case cases[] = {{"vertical", 0, true},
                        {"half a degree", 0.5f, true},
                        {"two degrees", 2, false},
                        {"two degrees the other way", -2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Launch();
    TouchWall(c.tilt);
    EXPECT_EQ(fsm->GetCurrentState() == climb, c.climbs);
    if (c.climbs) {
      // The stored vector points into the wall, opposite to the contact normal: for half a degree
      // the normal's z is about -0.99996 and the stored z about +0.99996.
      EXPECT_NEAR(fsm->customVectorForClimb.z, std::cos(c.tilt * 3.14159265f / 180), 1e-4f);
    }
    // Back to idle, so the next Launch enters the slingshot afresh even when this tilt was refused
    // and the flight went on.
    fsm->ChangeState(idle);
    Step();
  }
}

// A perfectly vertical wall is used, so only the phase can be the reason for the refusal.
TEST_F(SlingShotTest, WallsAreNotCaughtBeforeTheLaunch) {
  Enter(*sling);
  TouchWall(0);
  EXPECT_EQ(fsm->GetCurrentState(), sling);
}

TEST_F(SlingShotTest, WithoutGravityTheFlightKeepsItsHeightGain) {
  sling->gravity = 0;
  Launch();
  ASSERT_TRUE(RunUntil([&] { return sling->phase == Phase::Fly; }, 100));
  const float before = body->velocity().y;
  Step(5);
  EXPECT_GT(body->velocity().y, 0);
  EXPECT_LE(body->velocity().y, before);  // only the drag slows it
  // Gravity is read while flying, so changing it takes effect at once. Over five frames, 0.1 s, an
  // acceleration of 500 amounts to 50, which leaves a margin above the 20 demanded.
  sling->gravity = 500;
  const float fast = body->velocity().y;
  Step(5);
  EXPECT_LT(body->velocity().y, fast - 20);
}

}  // namespace
}  // namespace game::test
