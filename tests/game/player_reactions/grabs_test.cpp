/*
 * Puts the hero through two grabs and a boss cutscene, following the state machine from the grab
 * being accepted or refused to the state it hands over to. The boss stands on the z axis facing
 * the hero, so carry and throw can be checked as plain coordinates.
 */
#include <gtest/gtest.h>

#include "tests/game/player_reactions/reaction_fixture.h"

namespace game::test {
namespace {

class GrabsTest : public ReactionFixture {
 protected:
  void SetUp() override {
    // The boss stands 10 m ahead, facing the hero.
    attacker->transform().SetPosition({0, 0, 10});
    attacker->transform().SetRotation(eng::Quat::LookRotation({0, 0, -1}));
  }
  // Zero damage keeps health out of the way, so a test that needs a deadly grab builds its own
  // hit.
  HitInfoPtr Grab() { return HitFrom(*attacker, 0, KnockBackType::None); }
};

TEST_F(GrabsTest, RefusedWhileTheCurrentStateIsInvulnerable) {
  idle->isInvulnerable = true;
  EXPECT_FALSE(fsm->ZavozGrabbed(Grab()));
  EXPECT_FALSE(fsm->ZedavOdiGrabbed(Grab()));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
}

TEST_F(GrabsTest, AGrabThatKillsIsADeathNotAHold) {
  health->health = 5;
  // 10 damage against 5 health: the grab still counts as accepted, but the hero goes to the dead
  // state instead of the hold.
  EXPECT_TRUE(fsm->ZavozGrabbed(HitFrom(*attacker, 10, KnockBackType::None)));
  EXPECT_EQ(fsm->GetCurrentState(), dead);
  fsm->ChangeState(walk);
}

// Zero health before the grab gives neither a hold nor a second death.
TEST_F(GrabsTest, AHeroAlreadyWithoutHealthCannotBeGrabbed) {
  health->health = 0;
  EXPECT_FALSE(fsm->ZavozGrabbed(Grab()));
  EXPECT_FALSE(fsm->ZedavOdiGrabbed(Grab()));
  EXPECT_NE(fsm->GetCurrentState(), zavoz);
  EXPECT_NE(fsm->GetCurrentState(), dead);
}

TEST_F(GrabsTest, ZavozCarriesTheHeroInFrontThenThrowsItIntoAKnockDown) {
  ASSERT_TRUE(fsm->ZavozGrabbed(Grab()));
  ASSERT_EQ(fsm->GetCurrentState(), zavoz);
  EXPECT_TRUE(input->disableInput);
  StepSeconds(0.7f);
  // 4 m in front of the boss, 1 m up, facing its front.
  const eng::Vec3 at = body->position();
  EXPECT_NEAR(at.x, 0, 1e-2f);
  EXPECT_NEAR(at.y, 1, 1e-2f);
  // The boss is at z 10 facing down the axis, so 4 m in front of it is z 6.
  EXPECT_NEAR(at.z, 6, 1e-2f);
  EXPECT_NEAR(modelObject->transform().forward().z, 1, 1e-2f);

  ASSERT_TRUE(RunUntilLeft(*zavoz, 300));
  ASSERT_EQ(fsm->GetCurrentState(), knockDown);
  ASSERT_TRUE(knockDown->hitInfo);
  // The knock-down is given a hit of its own with no damage, so the throw costs no health.
  EXPECT_EQ(knockDown->hitInfo->damage, 0);
  EXPECT_EQ(knockDown->hitInfo->source.Get(), &attacker->transform());
  // Thrown 40 away from a point 1 m above the boss, input still off for the knock-down.
  EXPECT_NEAR(body->velocity().Magnitude(), ThrownReaction::kThrowStrength, 1);
  // The boss is on the far side of the hero, so away from it means negative z.
  EXPECT_LT(body->velocity().z, 0);
  EXPECT_TRUE(input->disableInput);
  EXPECT_EQ(health->health, 100);
}

TEST_F(GrabsTest, CatHoldEndsInLowIdleWithInputAndRootMotionBack) {
  ASSERT_TRUE(fsm->ZedavOdiGrabbed(Grab()));
  ASSERT_EQ(fsm->GetCurrentState(), cat);
  EXPECT_TRUE(input->disableInput);
  // Root motion is on only for the hold; if it or the disabled input outlasted the state, the hero
  // would be left without normal control.
  EXPECT_TRUE(animator->applyRootMotion());
  ASSERT_TRUE(RunUntilLeft(*cat, 300));
  EXPECT_EQ(fsm->GetCurrentState(), idleLow);
  EXPECT_FALSE(input->disableInput);
  EXPECT_FALSE(animator->applyRootMotion());
}

TEST_F(GrabsTest, CutsceneWaitsForTheDodgeThenDodgesRight) {
  fsm->ChangeState(cutscene);
  cutscene->TriggerAnim();
  StepSeconds(1);
  // A full second after the animation was triggered the state still holds, so the change below
  // comes from the dodge press.
  EXPECT_EQ(fsm->GetCurrentState(), cutscene);
  input->DodgePressed();
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), dodgeRight);
}

}  // namespace
}  // namespace game::test
