/*
 * Plays the mega blast's clip against recording enemies and checks that its timed steps change the
 * time scale, show the effect and deal the hits in order. One test lets the clip run to idle, one
 * cuts it in its slowest part, and one calls the hit check directly with nobody in reach.
 */
#include "game/player/skills/zavoz_mega_blast.h"

#include <gtest/gtest.h>

#include "tests/game/player_skills/skills_fixture.h"

namespace game::test {
namespace {

class MegaBlastTest : public SkillsFixture {
 protected:
  void SetUp() override {
    SkillsFixture::SetUp();
    blast = &AddReal<ZavozMegaBlast>("megaBlast");
    blast->blastAnimation = eng::ClipTransition("ZavozMegaBlast");
    Boxes(*blast, {0, 1, 0}, {8, 3, 8});
    vfx = &CreateObject("blastVfx");
    // The effect starts hidden, so finding it active at the end proves that the blast switched it
    // on.
    vfx->SetActive(false);
    blast->vfx = vfx;
  }
  ZavozMegaBlast* blast = nullptr;
  eng::GameObject* vfx = nullptr;
};

TEST_F(MegaBlastTest, TheClipDrivesTimeEffectAndHitsAndEndsIdleAtFullSpeed) {
  RecordingEnemy& a = Enemy("a", {0, 0, 2});
  RecordingEnemy& b = Enemy("b", {2, 0, 0});
  Step();
  Enter(*blast);
  EXPECT_EQ(ExpectedScale(), ZavozMegaBlast::kEntryTimeScale);
  bool sawSlowest = false;
  for (int i = 0; i < 1000 && fsm->GetCurrentState() == blast; ++i) {
    Step();
    // The slowest scale is passed on the way and gone by the end, so it is latched here as the
    // frames go by.
    sawSlowest = sawSlowest || ExpectedScale() == 0.2f;
  }
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  EXPECT_TRUE(sawSlowest);
  EXPECT_TRUE(vfx->activeSelf());
  for (RecordingEnemy* e : {&a, &b}) {
    // Each enemy is hit by both blasts, Strong first and Ultimate second, which also gives the two
    // combo steps checked below.
    ASSERT_EQ(e->taken.size(), 2u);
    EXPECT_EQ(e->taken[0].kind, KnockBackType::Strong);
    EXPECT_EQ(e->taken[1].kind, KnockBackType::Ultimate);
  }
  EXPECT_EQ(hub->currentCombo, 2);  // one step per blast, however many it hit
  EXPECT_EQ(ExpectedScale(), 1);
}

TEST_F(MegaBlastTest, LeftInItsSlowPartTheTimeScaleGoesBackToOne) {
  Enter(*blast);
  ASSERT_TRUE(RunUntil([&] { return ExpectedScale() == 0.2f; }, 200));
  fsm->ChangeState(stagger);
  EXPECT_EQ(ExpectedScale(), 1);
  Step(200);
  EXPECT_EQ(ExpectedScale(), 1) << "the cut clip must set nothing more";
}

TEST_F(MegaBlastTest, AnEmptyBlastCountsNoComboStep) {
  Enter(*blast);
  blast->HitCheck(3);
  EXPECT_EQ(hub->currentCombo, 0);
}

}  // namespace
}  // namespace game::test
