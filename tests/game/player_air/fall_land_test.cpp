/*
 * Runs the real fall, landing and jump frame by frame and checks which state each hands over to. A
 * test places the hero, enters the state, sets the input flags and steps, then compares the
 * current state with the fixture's stubs. Waits are counted in frames of 0.02 s, so 10 steps are
 * 0.2 s. Input flags stay set until a test clears them, which some tests use to keep a button held
 * across two entries. The last test has no hero and only checks which data is refused on loading.
 */
#include <gtest/gtest.h>

#include "game/player/air/fall.h"
#include "game/player/air/jump.h"
#include "game/player/air/land.h"
#include "tests/game/player_air/air_fixture.h"
#include "tests/support/json_tree.h"

namespace game::test {
namespace {

class FallTest : public AirFixture {
 protected:
  void SetUp() override {
    AirFixture::SetUp();
    realFall = &Real<Fall>("realFall");
  }
  Fall* realFall = nullptr;
};

// The limit belongs to the short side: a drop of exactly 10 walks on and 10.01 lands.
TEST_F(FallTest, TouchdownWalksOnAfterAShortDropAndLandsAfterALongOne) {
  Floor();
  const struct {
    float drop;
    bool lands;
  } cases[] = {{0, false}, {10, false}, {10.01f, true}, {40, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drop);
    Place({0, 0.5f, 0});
    Enter(*realFall);
    // The hero never really falls here. The height noted on entry is overwritten to fake the drop,
    // so this must come after Enter, and it is measured from the model, not from the root.
    realFall->initialHeight = model->position().y + c.drop;
    Step();
    EXPECT_EQ(Current(), c.lands ? static_cast<PlayerStateBase*>(land) : walk);
    // Assigned directly, not through ChangeState, so the next case starts from walk without
    // another transition being run.
    fsm->currentState = walk;
  }
}

TEST_F(FallTest, HeldButtonsThatAreRefusedKeepTheFallFromDiving) {
  // Nothing below: the fall goes on; the dive comes only from frames that reach the timer.
  Place({0, 200, 0});
  // The hub has a special to offer but does not allow it in the air, so that the press is refused.
  hub->special = special;
  hub->specialInAir = false;
  struct Case {
    const char* name;
    bool InputManager::*button;
  } cases[] = {{"attack without a target", &InputManager::attack},
               {"special not allowed in the air", &InputManager::special}};
  // The button is held for 1.5 s, longer than the dive needs, and the fall still goes on. After
  // the release 0.7 s are not enough and 0.9 s are, so the held frames added nothing to the timer.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Enter(*realFall);
    input->*(c.button) = true;
    StepSeconds(1.5f);
    EXPECT_EQ(Current(), realFall);
    input->*(c.button) = false;
    StepSeconds(0.7f);
    EXPECT_EQ(Current(), realFall);
    StepSeconds(0.2f);
    EXPECT_EQ(Current(), forwardDive);
  }
}

// At 0.2 s the held gadget is still refused, and in the next frame the dodge is taken although the
// gadget is held too. A new fall starts the wait again, and by 0.32 s the gadget has come through.
TEST_F(FallTest, GadgetWaitsAFifthOfASecondButTheDodgeDoesNot) {
  Place({0, 200, 0});
  hub->gadget = gadget;
  Enter(*realFall);
  input->gadget = true;
  Step(10);  // 0.2 s
  EXPECT_EQ(Current(), realFall);
  input->dodge = true;
  Step();
  EXPECT_EQ(Current(), airZipFall);

  input->dodge = false;
  // The gadget button is still down from the first half, so only the wait stands in its way.
  Enter(*realFall);
  Step(16);  // 0.32 s
  EXPECT_EQ(Current(), gadget);
}

TEST_F(FallTest, SwingRequestPaysEnergyAndPicksByTheGroundBelow) {
  struct Case {
    const char* name;
    float height;
    bool floor;
    TestState* AirFixture::*expected;
  };
  const Case cases[] = {{"ground close below", 5, true, &AirFixture::swingFromGround},
                        {"open air", 30, false, &AirFixture::swing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::GameObject* floor = c.floor ? &Floor() : nullptr;
    Place({0, c.height, 0});
    Enter(*realFall);
    // Puts the request late in the fall, near the time at which it would turn into a dive, without
    // stepping there, which would change the hero's height.
    realFall->fallTimer = 0.79f;
    // Read anew in each case, because the swing before has already been paid for.
    const int before = save->energy();
    input->swing = true;
    Step();
    input->swing = false;
    EXPECT_EQ(Current(), this->*(c.expected));
    EXPECT_EQ(save->energy(), before - config->swingEnergyCost);
    // Removed at once, so that the open air case really has nothing below it.
    if (floor) world().DestroyImmediate(*floor);
  }
  // Above its swing height the fall refuses and spends nothing.
  Place({0, 60, 0});
  Enter(*realFall);
  const int before = save->energy();
  input->swing = true;
  Step();
  EXPECT_EQ(Current(), realFall);
  EXPECT_EQ(save->energy(), before);
}

class LandTest : public AirFixture {};

// With a groundDrag of 2 the resting stick gives 6, and a push of 0.4 brings it back to 2 without
// ending the landing. Lifting the hero to 50 takes the ground away: the state must change to fall
// and leave no drag behind.
TEST_F(LandTest, DragTriplesWithTheStickAtRestAndTheGroundLostFalls) {
  Floor();
  Place({0, 0.5f, 0});
  Land& landing = Real<Land>("realLand");
  landing.groundDrag = 2;
  landing.landToRunAnimation = eng::ClipTransition("LandToRun");
  Enter(landing);
  Step();
  EXPECT_FLOAT_EQ(body->drag(), 6);
  input->move = {0, 0.4f};
  Step();
  EXPECT_FLOAT_EQ(body->drag(), 2);
  EXPECT_EQ(Current(), &landing);
  Place({0, 50, 0});
  Step();
  EXPECT_EQ(Current(), fall);
  EXPECT_FLOAT_EQ(body->drag(), 0);
}

class JumpTest : public AirFixture {};

TEST_F(JumpTest, ARealJumpRisesFromTheFloorAndFallsOnceItSinks) {
  Floor();
  Place({0, 0.5f, 0});
  Jump& jump = Real<Jump>("realJump");
  jump.jumpForce = 12;  // against a body of mass 1
  jump.gravity = 20;
  jump.maxOffGroundVelocity = 10;
  body->SetVelocity({0, -30, 0});  // falling fast: the impulse alone decides the rise
  Enter(jump);
  EXPECT_NEAR(body->velocity().y, 12, 1e-3f);
  float top = 0;
  // The condition runs as the frames pass, so it also records the highest point reached on the
  // way.
  ASSERT_TRUE(RunUntil([&] {
    top = std::max(top, root->transform().position().y);
    return Current() != &jump;
  }));
  EXPECT_EQ(Current(), fall);
  // The start is at 0.5, so the top should be near 4.1. If the cap of 10 also held back the rise,
  // it would end at 0.5 + 10^2 / 40 = 3 and fail here.
  EXPECT_GT(top, 3.5f);  // 12^2 / (2 * 20) = 3.6 above the start
}

// Both buttons are held from the start. After 0.2 s the jump still refuses them, and after 0.4 s
// the special is taken if it is allowed.
TEST_F(JumpTest, SpecialOnlyAfterAFifthOfASecondAndOnlyWhereAllowed) {
  Place({0, 100, 0});
  hub->special = special;
  hub->gadget = gadget;
  Jump& jump = Real<Jump>("realJump");
  jump.jumpForce = 1000;  // keeps rising for the whole test
  struct Case {
    bool allowed;
    PlayerStateBase* expected;
  };
  // A null expected state means that the jump simply goes on.
  const Case cases[] = {{true, special}, {false, nullptr}};
  for (const Case& c : cases) {
    hub->specialInAir = c.allowed;
    Enter(jump);
    input->special = true;
    input->gadget = true;
    Step(10);
    EXPECT_EQ(Current(), &jump);
    Step(10);
    // A refused special also keeps the gadget from being offered in that frame.
    EXPECT_EQ(Current(), c.expected ? c.expected : &jump);
    input->special = false;
    input->gadget = false;
  }
}

// The target is in reach in both rounds, so the press alone makes the difference.
TEST_F(JumpTest, AnEnemyInReachStartsTheAirAttackOnlyWhenAttackIsPressed) {
  Place({0, 100, 0});
  hub->target = true;
  Jump& jump = Real<Jump>("realJump");
  jump.jumpForce = 1000;  // keeps rising for the whole test
  for (const bool pressed : {false, true}) {
    SCOPED_TRACE(pressed);
    Enter(jump);
    input->attack = pressed;
    Step(3);
    EXPECT_EQ(Current(), pressed ? static_cast<PlayerStateBase*>(airZipAttack) : &jump);
    input->attack = false;
  }
}

// Each case loads one component whose list is empty. The message must name the file, the field and
// the reason, so that whoever edits the data can find the mistake.
TEST(AirDataGuards, EmptyClipListsAndTrickListsAreRefusedWhenLoaded) {
  eng::World world;
  const struct {
    const char* type;
    const char* field;
  } cases[] = {{"Game.Fall", "fallAnimations"}, {"Game.Jump", "jumpAnimations"},
               {"Game.Dive", "fallAnimations"}, {"Game.Dive", "diveTrickStates"},
               {"Game.AirZip", "anims"},        {"Game.DiveTrickReverse", "fallAnimations"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.field);
    const std::string json = std::string(R"({"name": "s", "components": [{"type": ")") + c.type +
                             R"(", "fields": {")" + c.field + R"(": []}}]})";
    const std::string error = eng::test::BuildTreeError(world, json, "hero.json");
    EXPECT_NE(error.find("hero.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.field), std::string::npos) << error;
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
  }
  // The same component with one clip loads, which shows that the refusal above is about the empty
  // list and not about the type or the field.
  const std::string ok =
      eng::test::BuildTreeError(world, R"({"name": "s", "components": [{"type": "Game.Fall", )"
                                       R"("fields": {"fallAnimations": [{"clip": "Fall"}]}}]})");
  EXPECT_EQ(ok, "(no error)");
}

}  // namespace
}  // namespace game::test
