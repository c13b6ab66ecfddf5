// The air moves and the traversal gear together, as the hero runs them: the values the swing and
// the climb hand to the jumps, and the glide's calls into the wing it wears.
#include <gtest/gtest.h>

#include <vector>

#include "game/foundation/assets/gadget.h"
#include "game/player/air/glide.h"
#include "game/player/air/jump.h"
#include "game/player/air/jump_from_swing.h"
#include "game/player/air/wall_jump.h"
#include "game/player/player/player_model.h"
#include "game/player/traversal/climb.h"
#include "game/player/traversal/swing.h"
#include "game/player/traversal/wing_gear.h"
#include "tests/game/player_air/air_fixture.h"

namespace game::test {
namespace {

class HandoverTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    realClimb = &Real<Climb>("realClimb", &StatesRef::climb);
    realClimb->rb = body;
    realClimb->moveSpeed = 20;
  }
  // A climbable wall whose face is the plane z = 1, facing the hero at z < 1.
  void WallAhead() { Box({0, 10, 1.5f}, {20, 20, 1}, kClimbLayer); }

  Climb* realClimb = nullptr;
};

TEST_F(HandoverTest, TheSwingsStartClipChoosesTheClipOfTheRealJumpOffIt) {
  Stub("jumpFromSwingLow", &StatesRef::jumpFromSwingLow);
  Swing& swing = Real<Swing>("realSwing", &StatesRef::swing);
  swing.rb = body;
  swing.gravity = 30;
  swing.swingStartAnimations.items.resize(1);
  swing.swingStartAnimations.items[0].desiredJump = {2};
  JumpFromSwing& jump = Real<JumpFromSwing>("realJumpFromSwing", &StatesRef::jumpFromSwing);
  const CustomJumpClip clip{eng::ClipTransition("SwingJumpLeft"), false};
  jump.animations.items = {clip, clip, clip, clip};
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    Place({0, 75, 0});
    body->SetVelocity({});
    input->swing = true;
    Enter(swing);
    StepSeconds(1.2f);
    input->swing = false;
    ASSERT_TRUE(RunUntil([&] { return Current() != &swing; }, 20));
    ASSERT_EQ(Current(), &jump);
    EXPECT_EQ(jump.desiredJump, std::vector<int>{2});
    EXPECT_EQ(jump.selectedIndex, 2);
    fsm->ChangeState(walk);
  }
}

TEST_F(HandoverTest, ATopOutKeepsTheRealJumpOffTheWallForHalfASecond) {
  WallAhead();
  Jump& jump = Real<Jump>("realJumpFromClimb", &StatesRef::jumpFromClimb);
  jump.jumpForce = 15;
  jump.gravity = 10;
  jump.maxOffGroundVelocity = 20;
  jump.moveSpeed = 12;
  jump.airControl = 0.6f;
  jump.jumpAnimations.items = {eng::ClipTransition("JumpFromClimb")};
  Place({50, 5, 0});  // beside the wall: nothing to hold on to
  fsm->customVectorForClimb = {0, 0, 1};
  Enter(*realClimb);
  Step();
  ASSERT_EQ(Current(), &jump);
  EXPECT_NEAR(jump.climbTimeout, 0.5f, 0.021f);
  Place({0, 5, 0.45f});  // now steered against the wall while still rising
  input->move = {1, 0};
  float t = 0;
  while (Current() == &jump && t < 1) {
    Step();
    t += frameDelta();
  }
  EXPECT_EQ(Current(), realClimb);
  EXPECT_GT(t, 0.47f);  // never caught while the time-out ran
  EXPECT_LT(t, 0.6f);   // and caught as soon as it ran out
}

TEST_F(HandoverTest, TheWallJumpLeavesTheWallTheClimbWasOn) {
  WallAhead();
  WallJump& wallJump = Real<WallJump>("realWallJump", &StatesRef::wallJump);
  wallJump.jumpForce = 10;
  wallJump.jumpOutwardForce = 5;
  wallJump.gravity = 10;
  wallJump.maxOffGroundVelocity = 20;
  Place({0, 5, 0.4f});
  fsm->customVectorForClimb = {0, 0, 1};
  Enter(*realClimb);
  Step(3);
  ASSERT_EQ(Current(), realClimb);
  input->jump = true;
  Step();
  ASSERT_EQ(Current(), &wallJump);
  EXPECT_NEAR(wallJump.customGravity.z, 1, 1e-3f);
  EXPECT_LT(body->velocity().z, -4);  // pushed out of the wall, with the hero's mass of 1
  EXPECT_GT(body->velocity().y, 8);
}

class GlideWingTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    gadget.gadgetName = "Glider";
    gadget.levelConfigList.resize(1);
    gadget.levelConfigList[0].speed = 40;
    gadget.UpgradeGadget(world());  // level 1: a row to fly by
    glide = &Real<Glide>("realGlide", &StatesRef::glide);
    glide->glideGadgetData = &gadget;
    eng::GameObject& shown = CreateObject("heroModel", root);
    PlayerModel& heroModel = shown.AddComponent<PlayerModel>();
    eng::GameObject& glider = CreateObject("glider", &shown);
    wing = &glider.AddComponent<WingGear>();
    trail = &CreateObject("trail", &glider);
    wing->windTrails = {trail};
    heroModel.glider = &glider;
    data->selectedModel = &heroModel;
    Place({0, 300, 0});
    Step();  // the wing's first frame folds it
  }
  Gadget gadget;
  Glide* glide = nullptr;
  WingGear* wing = nullptr;
  eng::GameObject* trail = nullptr;
};

TEST_F(GlideWingTest, TheGlideOpensTheWingItWearsAndFoldsItAtEveryExit) {
  ASSERT_FALSE(trail->activeSelf());
  for (PlayerStateBase* next :
       {static_cast<PlayerStateBase*>(walk), static_cast<PlayerStateBase*>(glideStop)}) {
    body->SetVelocity({0, 0, 30});
    Enter(*glide);
    ASSERT_EQ(Current(), glide);
    EXPECT_TRUE(wing->isOpened);
    EXPECT_TRUE(trail->activeSelf());
    Step(5);
    fsm->ChangeState(next);
    EXPECT_FALSE(wing->isOpened);
    EXPECT_FALSE(trail->activeSelf());
    EXPECT_TRUE(wing->gameObject().activeSelf());  // folded, not put away
  }
  EXPECT_FALSE(log().Contains("offers operation"));
}

}  // namespace
}  // namespace game::test
