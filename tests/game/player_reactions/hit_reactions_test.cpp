/*
 * Sends hits of different strength to the state machine and checks which reaction takes over, how
 * the body is pushed, and what is given back when the reaction ends. A hit goes through Stagger,
 * which picks a flinch, a layered flinch, a knock-down or death from the damage, the kind and the
 * current state. Flinch and knock-down hand over to the fighting stance when their clip ends,
 * whereas death holds until something changes the state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/anim_layer.h"
#include "engine/core/world.h"
#include "tests/game/player_reactions/reaction_fixture.h"

namespace game::test {
namespace {

class HitReactionsTest : public ReactionFixture {};

// Compares each axis within a millimetre and prints the label, since a failing axis alone would
// not say which vector was wrong.
void ExpectNear(const eng::Vec3& actual, const eng::Vec3& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(HitReactionsTest, ReactionByKindPushesAwayFromAPointAboveTheAttacker) {
  struct Case {
    const char* name;
    KnockBackType kind;
    int damage;
    bool steadyCurrent;  // the current state cannot be staggered
    eng::Vec3 attackerAt;
    const char* expected;  // the current state afterwards
    bool layered;
    float push;
    bool down;  // input off and off the others' physics
  };
  // Most attackers stand at y -1 because the push starts 1 m above them: from there it runs level
  // with a hero at the origin, and the expected velocity lies on one axis.
  const Case cases[] = {
      {"slight: a flinch without a push",
       KnockBackType::Slight,
       5,
       false,
       {0, -1, 3},
       "stagger",
       false,
       0,
       false},
      {"medium: a flinch pushed 12 away",
       KnockBackType::Medium,
       5,
       false,
       {0, -1, 3},
       "stagger",
       false,
       12,
       false},
      {"medium from above: the push points down",
       KnockBackType::Medium,
       5,
       false,
       {0, 3, 3},
       "stagger",
       false,
       12,
       false},
      {"medium on a steady state: layered only",
       KnockBackType::Medium,
       5,
       true,
       {0, -1, 3},
       "idle",
       true,
       0,
       false},
      {"strong: knocked down 40 away",
       KnockBackType::Strong,
       5,
       true,
       {4, -1, 0},
       "knockDown",
       false,
       40,
       true},
      {"lethal: dead, thrown 40 away",
       KnockBackType::Slight,
       100,
       false,
       {0, -1, 3},
       "dead",
       false,
       40,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One hero serves the whole table, so state, layer, health and velocity are put back before
    // each hit. With 100 health restored, 5 damage wounds and 100 kills.
    fsm->ChangeState(idle);
    fsm->ChangeLayerState(nullptr);
    health->health = 100;
    body->SetVelocity({});
    idle->canBeStaggered = !c.steadyCurrent;
    attacker->transform().SetPosition(c.attackerAt);
    // The counter runs on through the table, so each case compares the difference.
    const int resetsBefore = hub->comboResets;

    ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, c.damage, c.kind)));

    EXPECT_EQ(fsm->GetCurrentState()->gameObject().name(), c.expected);
    EXPECT_EQ(fsm->layerState.Get() == staggerLayered, c.layered);
    // With the hero at the origin and the attacker at {0, 3, 3}, the push starts from {0, 4, 3}.
    // The direction is {0, -0.8, -0.6}, and at strength 12 the velocity is {0, -9.6, -7.2}.
    const eng::Vec3 away =
        (root->transform().position() - (c.attackerAt + eng::Vec3{0, 1, 0})).Normalized();
    // No frame is stepped between the hit and this check, so gravity and drag have not yet changed
    // the velocity.
    ExpectNear(Velocity(), away * c.push, "push");
    EXPECT_EQ(input->disableInput, c.down);
    EXPECT_EQ(root->layer(), c.down ? kDownLayer : kPlayerLayer);
    // Every reaction but death clears the combo.
    EXPECT_EQ(hub->comboResets - resetsBefore, std::string(c.expected) == "dead" ? 0 : 1);
  }
  fsm->ChangeState(walk);  // revive so the next fixture starts clean
}

// They get up into the combat hub's fighting stance, not the standing idle they were hit in.
TEST_F(HitReactionsTest, StaggerAndKnockDownGetUpIntoTheFightingStanceAtTheirClipsEnd) {
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 5, KnockBackType::Slight)));
  ASSERT_EQ(fsm->GetCurrentState(), stagger);
  ASSERT_TRUE(RunUntilLeft(*stagger, 60));
  EXPECT_EQ(fsm->GetCurrentState(), idleCombat);

  // This second hit lands in the fighting stance, so the knock-down returns to the state it
  // interrupted.
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 5, KnockBackType::Strong)));
  ASSERT_EQ(fsm->GetCurrentState(), knockDown);
  EXPECT_FLOAT_EQ(body->drag(), ThrownReaction::kDownDrag);
  ASSERT_TRUE(RunUntilLeft(*knockDown, 300));
  EXPECT_EQ(fsm->GetCurrentState(), idleCombat);
  // Input and layer were changed for the fall; both must be back by the time the next state runs.
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(root->layer(), kPlayerLayer);
}

TEST_F(HitReactionsTest, KnockDownTurnsTheModelToTheAttackerWhileDown) {
  attacker->transform().SetPosition({5, 0, 0});
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 5, KnockBackType::Strong)));
  Step(30);
  ASSERT_EQ(fsm->GetCurrentState(), knockDown);
  const eng::Vec3 facing = modelObject->transform().forward();
  // The attacker is at x 5, so the model must have turned to face along positive x.
  EXPECT_NEAR(facing.x, 1, 1e-2f);
  EXPECT_NEAR(facing.z, 0, 1e-2f);
}

TEST_F(HitReactionsTest, AStaggerEndingAfterAnotherStateTookOverDoesNotHandOver) {
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 5, KnockBackType::Slight)));
  // Walking takes over before a single frame of the flinch is stepped. If the flinch still acted
  // on its end during the next second, the fighting stance would replace the walk.
  fsm->ChangeState(walk);
  StepSeconds(1);
  EXPECT_EQ(fsm->GetCurrentState(), walk);
}

TEST_F(HitReactionsTest, LayeredFlinchKeepsTheCurrentStateAndClearsItselfAtItsEnd) {
  // A state that cannot be staggered stays current, and the flinch plays on a separate additive
  // layer over it.
  idle->canBeStaggered = false;
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 5, KnockBackType::Medium)));
  ASSERT_EQ(fsm->layerState.Get(), staggerLayered);
  eng::AnimLayer& layer = player->Layer(StaggerLayered::kOverrideLayer);
  EXPECT_TRUE(layer.isAdditive());
  EXPECT_TRUE(layer.IsPlaying());
  EXPECT_EQ(hub->comboResets, 1);
  ASSERT_TRUE(RunUntil([&] { return fsm->layerState.Get() == nullptr; }, 60));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  // Both sides must be cleared: the state machine's layer state and the animation layer, which
  // would otherwise go on adding to the pose.
  EXPECT_FALSE(layer.IsPlaying());
}

TEST_F(HitReactionsTest, DeathSlowsTimeShowsTheCameraAndRefusesFurtherHitsAndGrabs) {
  int deaths = 0;
  // The listener counts deaths and also takes the place of a death panel; without one the run
  // would end, as the last test shows.
  manager->playerDead.Add([&] { ++deaths; });
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 100, KnockBackType::Slight)));
  ASSERT_EQ(fsm->GetCurrentState(), dead);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, Dead::kDeathTimeScale);
  EXPECT_TRUE(deadCam->activeSelf());
  // Taken before the further blows, so that a repeated throw would show as a changed velocity.
  const eng::Vec3 thrown = Velocity();

  // A second blow, a plain hit and both grabs: the dead state is not run again.
  EXPECT_FALSE(fsm->Stagger(HitFrom(*attacker, 100, KnockBackType::Strong)));
  EXPECT_FALSE(fsm->Hit(HitFrom(*attacker, 100, KnockBackType::None)));
  EXPECT_FALSE(fsm->ZavozGrabbed(HitFrom(*attacker, 0, KnockBackType::None)));
  EXPECT_FALSE(fsm->ZedavOdiGrabbed(HitFrom(*attacker, 0, KnockBackType::None)));
  EXPECT_EQ(fsm->GetCurrentState(), dead);
  ExpectNear(Velocity(), thrown, "no second throw");

  // The announcement comes some time after the blow, and the generous frame limit leaves room for
  // slowed time.
  ASSERT_TRUE(RunUntil([&] { return deaths > 0; }, 1200));
  EXPECT_TRUE(input->disableInput);
  // Two more seconds in the dead state must not announce the death again.
  StepSeconds(2);
  EXPECT_EQ(deaths, 1);
  EXPECT_FALSE(world().QuitRequested());

  // The death panel's revive: back to walking with everything restored.
  health->Heal();
  fsm->ChangeState(walk);
  EXPECT_FLOAT_EQ(time->expectedTimeScale, 1);
  EXPECT_FALSE(deadCam->activeSelf());
  EXPECT_FALSE(input->disableInput);
  EXPECT_EQ(root->layer(), kPlayerLayer);
  // The same state object serves every death of this hero, so a flag left set would still be there
  // the next time.
  EXPECT_FALSE(dead->isInvulnerable);
}

TEST_F(HitReactionsTest, DeathWithoutADeathPanelEndsTheRun) {
  ASSERT_TRUE(fsm->Stagger(HitFrom(*attacker, 100, KnockBackType::None)));
  ASSERT_EQ(fsm->GetCurrentState(), dead);
  Step();
  // One frame after death the run is still going; the request comes later, when the death would be
  // announced and nobody is listening.
  EXPECT_FALSE(world().QuitRequested());
  ASSERT_TRUE(RunUntil([&] { return world().QuitRequested(); }, 1200));
  EXPECT_TRUE(log().Contains("no death panel"));
}

}  // namespace
}  // namespace game::test
