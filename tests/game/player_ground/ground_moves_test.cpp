/*
 * Checks the moves the ground states carry out themselves: the corner jump, braking, the climb at
 * a wall, the recorded slide and the turn in place. Some tests call a state's update by hand to
 * see a single frame of its rules, others step the world so that physics and turns can run. Tables
 * of cases put values on both sides of a limit. Colliders need a step before the probes can see
 * them, and those of one case are removed before the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quat.h"
#include "tests/game/player_ground/ground_fixture.h"
#include "tests/support/alloc_counter.h"

namespace game::test {
namespace {

using GroundMovesTest = GroundFixture;

// The corner jump needs both height and a drop ahead. Standing, 95 is enough and 90 is not;
// running, 101 is enough and 100 is not. Only the standing jump is pushed, by 70.
TEST_F(GroundMovesTest, SwingAtARoofEdgeCornerJumps) {
  struct Case {
    const char* what;
    bool walking;
    float height;
    float groundAheadAt;  // z of a ledge below the probes; 0: none
    TestState* GroundFixture::*goes;
    float impulse;
  };
  const Case cases[] = {
      {"standing at 95 over a drop", false, 95, 0, &GroundFixture::cornerJump, 70},
      {"standing at 90", false, 90, 0, &GroundFixture::jump, 0},
      {"standing at 95 over a ledge", false, 95, 10, &GroundFixture::jump, 0},
      {"running at 101 over a drop", true, 101, 0, &GroundFixture::cornerJump, 0},
      {"running at 100", true, 100, 0, &GroundFixture::jump, 0},
      {"running at 101, ledge at 15", true, 101, 15, &GroundFixture::jump, 0},
  };
  // Looking down onto the street: the push still goes level, along the view.
  camera->SetRotation(eng::Quat::Euler(30, 0, 0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The roof reaches 2 to each side. A ledge at 10 has its top 5 lower and covers z from 9 to
    // 11, so the ground ahead is no longer a drop.
    eng::GameObject& roof = Floor(c.height, 2);
    eng::GameObject* ledge =
        c.groundAheadAt > 0 ? &Floor(c.height - 5, 1, 0, c.groundAheadAt) : nullptr;
    Step();
    PlaceHero({0, c.height, 0});
    // Starting from rest, the velocity read after the step is the push alone.
    body->SetVelocity({});
    GroundState& state = c.walking ? static_cast<GroundState&>(*ground_walk) : *ground_idle;
    Enter(state);
    PressAll(false, true, false, false, false, false, false);
    state.UpdateState();
    EXPECT_EQ(fsm->GetCurrentState(), this->*c.goes);
    input->swing = false;
    Step();  // the impulse lands in the physics step
    EXPECT_NEAR(body->velocity().z, c.impulse, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0, 1e-3f);
    // Removed at once, since the roof at 95 would otherwise hang above the hero when the next case
    // stands at 90.
    world().DestroyImmediate(roof);
    if (ledge) world().DestroyImmediate(*ledge);
  }
}

TEST_F(GroundMovesTest, LettingGoAtSpeedBrakes) {
  Floor(0);
  Step();
  struct Case {
    float shareOfMoveSpeed;
    bool brakes;
  };
  for (const Case c : {Case{0.6f, true}, Case{0.51f, true}, Case{0.5f, false}, Case{0.2f, false}}) {
    PlaceHero({0, 1, 0});
    Enter(*ground_walk);
    // Set after the entry, so the rule reads exactly the speed of the case.
    body->SetVelocity({c.shareOfMoveSpeed * kMoveSpeed, 0, 0});
    PressAll(false, false, false, false, false, false, false);
    ground_walk->UpdateState();
    EXPECT_EQ(fsm->GetCurrentState(), c.brakes ? static_cast<PlayerStateBase*>(ground_stop)
                                               : static_cast<PlayerStateBase*>(ground_walk))
        << c.shareOfMoveSpeed;
  }
}

class AutoClimbTest : public GroundFixture {
 protected:
  // A climbable wall 1 m ahead of the hero, leaning back by the given degrees.
  eng::GameObject& Wall(float lean) {
    eng::GameObject& o = CreateObject("wall");
    o.SetLayer(kClimbLayer);
    o.transform().SetPositionAndRotation({0, 1, 1}, eng::Quat::Euler(lean, 0, 0));
    o.AddComponent<eng::BoxCollider>().SetSize({4, 6, 0.2f});
    return o;
  }
  // The first step brings the wall into the physics world. The move input comes after the entry,
  // so the climb can only begin in the steps the test takes next.
  void RunAtWall() {
    Step();
    PlaceHero({0, 1, 0});
    body->SetVelocity({});
    ground_walk->moveSpeed = 0;  // stand at the wall: only the lift moves the hero
    Enter(*ground_walk);
    input->move = {1, 0};
  }
  int Count(const std::string& entry) const {
    int n = 0;
    for (const std::string& line : journal) n += line == entry ? 1 : 0;
    return n;
  }
  void SetUp() override {
    GroundFixture::SetUp();
    Floor(0);
  }
};

// Half a degree of lean either way is still climbed, while 2 degrees either way is refused.
TEST_F(AutoClimbTest, OnlyANearlyUprightWallIsClimbed) {
  struct Case {
    float lean;
    bool climbs;
  };
  for (const Case c : {Case{0.5f, true}, Case{-0.5f, true}, Case{2, false}, Case{-2, false}}) {
    eng::GameObject& wall = Wall(c.lean);
    RunAtWall();
    Step(10);
    EXPECT_EQ(fsm->GetCurrentState() == climb, c.climbs) << c.lean;
    // Holds for the refused walls as well: a unit vector tilted by 2 degrees still has a z of
    // 0.9994, within the tolerance.
    EXPECT_NEAR(fsm->customVectorForClimb.z, 1, 1e-3f);
    world().DestroyImmediate(wall);
  }
}

TEST_F(AutoClimbTest, OneLiftPerStayEndingInOneClimb) {
  Wall(0);
  RunAtWall();
  Step(10);
  EXPECT_EQ(fsm->GetCurrentState(), climb);
  EXPECT_EQ(Count("climb.enter"), 1);
  // Straight from the run onto the wall: the lifts of later frames would have carried the hero
  // off the ground into a fall first.
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), "climb.enter");
  // One lift takes the hero from 1 to 2. A second one would leave him higher.
  EXPECT_NEAR(body->position().y, 2, 1e-3f);
}

TEST_F(AutoClimbTest, ALiftCutShortByAnotherMoveDoesNotClimb) {
  Wall(0);
  RunAtWall();
  Step();  // the lift starts
  ASSERT_EQ(fsm->GetCurrentState(), ground_walk);
  fsm->ChangeState(jump);
  // The same ten steps in which an undisturbed lift reaches its climb.
  Step(10);
  EXPECT_EQ(fsm->GetCurrentState(), jump);
  EXPECT_EQ(Count("climb.enter"), 0);
}

TEST_F(GroundMovesTest, BrakingReplaysTheRecordedSlideAlongTheHeading) {
  // The slide is 1 and then 2 along the model's forward. With a yaw of 90 degrees that becomes 3
  // along x and nothing along z.
  ground_stop->motion = {{0, 0, 1}, {0, 0, 2}};
  model->SetRotation(eng::Quat::Euler(0, 90, 0));
  PlaceHero({0, 1, 0});
  Enter(*ground_stop);
  // Two more calls than there are recorded offsets: the extra ones must neither move the hero nor
  // push the index past 2.
  for (int step = 0; step < 4; ++step) ground_stop->LateFixedUpdateState();
  const eng::Vec3 p = root->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  EXPECT_EQ(ground_stop->motionIndex, 2);
}

TEST_F(GroundMovesTest, StandingTurnsToACameraThatLooksTheOtherWay) {
  Floor(0);
  Step();
  struct Case {
    float modelYaw;
    bool turns;
  };
  // The camera looks along z, so the model is 180, 175 and 160 degrees away from it. The first two
  // start a turn, the last does not.
  for (const Case c : {Case{180, true}, Case{-175, true}, Case{160, false}}) {
    ground_idle->autoRotate = true;
    model->SetRotation(eng::Quat::Euler(0, c.modelYaw, 0));
    PlaceHero({0, 1, 0});
    Enter(*ground_idle);
    PressAll(false, false, false, false, false, false, false);
    Step();
    EXPECT_EQ(ground_idle->rotating(), c.turns) << c.modelYaw;
    // 25 steps are 0.5 s, enough for a turn to end.
    Step(25);
    EXPECT_FALSE(ground_idle->rotating());
    const float facing = eng::Vec3::Angle(model->forward(), eng::Vec3::forward);
    if (c.turns) {
      EXPECT_LT(facing, 0.5f) << c.modelYaw;
    } else {
      // The angle carries no sign, so a model left alone still reads 160.
      EXPECT_NEAR(facing, 160, 0.5f);
    }
  }
}

TEST_F(GroundMovesTest, LeavingIdleStopsItsTurn) {
  Floor(0);
  Step();
  ground_idle->autoRotate = true;
  model->SetRotation(eng::Quat::Euler(0, 180, 0));
  PlaceHero({0, 1, 0});
  Enter(*ground_idle);
  PressAll(false, false, false, false, false, false, false);
  Step(2);
  ASSERT_TRUE(ground_idle->rotating());
  fsm->ChangeState(jump);
  // Taken right after leaving, with the turn only two steps old. Any further rotation would come
  // from a turn that outlived its state.
  const eng::Quat held = model->rotation();
  Step(30);
  EXPECT_FALSE(ground_idle->rotating());
  EXPECT_LT(eng::Quat::Angle(model->rotation(), held), 1e-3f);
}

TEST_F(GroundMovesTest, RunningAllocatesNothingOnceWarm) {
  if (!eng::test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  Floor(0);
  Step();
  PlaceHero({0, 1, 0});
  Enter(*ground_walk);
  input->move = {1, 0.5f};
  // Lets first-time allocations happen before the count starts.
  Step(10);
  eng::test::StartCountingAllocations();
  Step(30);
  EXPECT_EQ(eng::test::StopCountingAllocations(), 0);
  // Without this the zero could belong to some other state the hero had slipped into.
  EXPECT_EQ(fsm->GetCurrentState(), ground_walk);
}

}  // namespace
}  // namespace game::test
