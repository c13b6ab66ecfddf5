#include <gtest/gtest.h>

#include <vector>

#include "game/player/combat/air_zip_attack.h"
#include "game/player/combat/normal_attack.h"
#include "game/player/combat/web_zip_attack.h"
#include "game/player/player/player_model.h"
#include "tests/game/player_combat/combat_fixture.h"

namespace game::test {
namespace {

using K = KnockBackType;

TEST(StrikeKindTest, OffTargetVictimsGetOneKindLessNeverBelowNone) {
  struct Case {
    K event;
    bool isTarget;
    K expected;
  };
  const std::vector<Case> cases = {{K::Medium, true, K::Medium}, {K::Medium, false, K::Slight},
                                   {K::Slight, true, K::Slight}, {K::Slight, false, K::Slight},
                                   {K::None, true, K::Slight},   {K::None, false, K::None},
                                   {K::Strong, false, K::Medium}};
  for (const Case& c : cases) {
    EXPECT_EQ(Attack::StrikeKind(static_cast<int>(c.event), c.isTarget, true), c.expected)
        << static_cast<int>(c.event) << " target " << c.isTarget;
  }
  EXPECT_EQ(Attack::StrikeKind(2, false, false), K::Medium) << "a family member that never lowers";
  EXPECT_EQ(Attack::StrikeKind(99, true, true), K::None) << "a kind from bad data";
}

class StrikeTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    step = &AddAttack<NormalAttack>("step");
    step->maxReach = 3;
    hub->attackCombo = {step};
  }
  NormalAttack* step = nullptr;
};

TEST_F(StrikeTest, TheTargetGetsTheEventKindAndOthersOneLessEachWithItsOwnRoll) {
  EnemyBase& a = Enemy("a", {0, 0, 1.5f});
  EnemyBase& b = Enemy("b", {0, 0, 2.5f});
  Boxes(*step, {0, 0, 2}, {4, 4, 4});
  Step();
  Enter(*step);
  ASSERT_EQ(step->recordedTarget(), &a);
  random().ScriptFloats({0.1f, -0.1f});
  step->HitCheck(static_cast<int>(K::Medium));
  ASSERT_TRUE(a.blackboard.hitInfo && b.blackboard.hitInfo);
  EXPECT_EQ(a.blackboard.hitInfo->knockBackType, K::Medium);
  EXPECT_EQ(b.blackboard.hitInfo->knockBackType, K::Slight);
  EXPECT_EQ(a.health->health, 100 - 11);
  EXPECT_EQ(b.health->health, 100 - 9);
  EXPECT_EQ(hub->currentCombo, 1) << "one combo hit per strike, not per victim";
  step->HitCheck(static_cast<int>(K::None));
  EXPECT_EQ(a.blackboard.hitInfo->knockBackType, K::Slight);
  EXPECT_EQ(b.blackboard.hitInfo->knockBackType, K::None);
}

TEST_F(StrikeTest, AnEmptyStrikeCountsNoCombo) {
  Enemy("far", {0, 0, 2});
  Boxes(*step, {0, 0, -5}, {1, 1, 1});
  Step();
  Enter(*step);
  step->HitCheck(1);
  EXPECT_TRUE(step->hitTriggered());
  EXPECT_EQ(hub->currentCombo, 0);
  EXPECT_FALSE(hub->ComboTimeoutRunning());
}

TEST_F(StrikeTest, AColliderInTwoBoxesIsStruckTwice) {
  EnemyBase& a = Enemy("a", {0, 0, 1.5f});
  Boxes(*step, {0, 0, 1.5f}, {2, 2, 2});
  Boxes(*step, {0, 0, 1.5f}, {3, 3, 3});
  Step();
  Enter(*step);
  random().ScriptFloats({0, 0});
  step->HitCheck(1);
  EXPECT_EQ(a.health->health, 80);
}

TEST_F(StrikeTest, AFarTargetHandsOverToTheLeapThatReaches) {
  auto& leap = AddAttack<WebZipAttack>("leap");
  leap.maxReach = 10;
  hub->leapAttacks = {&leap};
  Enemy("a", {0, 0, 6});
  Step();
  Enter(*step);
  EXPECT_EQ(fsm->GetCurrentState(), &leap);
  leap.maxReach = 5;
  Enter(*step);
  EXPECT_EQ(fsm->GetCurrentState(), walk) << "none reaches: the walking state";
}

TEST_F(StrikeTest, ATargetTooHighHandsOverToTheAirZip) {
  auto& airZip = AddAttack<AirZipAttack>("airZip");
  states->airZipAttack = &airZip;
  Enemy("a", {0, 0.6f, 1.5f});
  Step();
  Enter(*step);
  EXPECT_EQ(fsm->GetCurrentState(), &airZip);
}

// The height test compares the target's feet with the feet of the hero standing on his floor (his
// root stands above them by the shipped capsule): a target on his own floor is punched, one a
// little above it or far below him is reached by the air zip.
TEST_F(StrikeTest, TheHeightTestComparesTheFeetOfTargetAndStandingHero) {
  auto& airZip = AddAttack<AirZipAttack>("airZip");
  states->airZipAttack = &airZip;
  struct Case {
    float heroFloor;
    float enemyY;
    bool airZip;
  };
  const std::vector<Case> cases = {
      {0, 0, false}, {0, 0.4f, false}, {0, 0.6f, true}, {3, 0, true}, {1, 1, false}};
  for (const Case& c : cases) {
    const eng::Vec3 standing{0, c.heroFloor + StandingHeight(), 0};
    root->transform().SetPosition(standing);
    body->SetPosition(standing);
    EnemyBase& e = Enemy("e", {0, c.enemyY, 1.5f});
    Step();
    Enter(*step);
    EXPECT_EQ(fsm->GetCurrentState() == &airZip, c.airZip)
        << "hero on a floor at " << c.heroFloor << ", enemy at " << c.enemyY;
    fsm->ChangeState(idle);
    world().DestroyImmediate(e.gameObject());
  }
}

TEST_F(StrikeTest, ACinematicStepLeftBeforeItsStrikeRestoresTheTimeScale) {
  step->triggerCinemaCam = true;
  Enter(*step);
  EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, 0.4f);
  fsm->ChangeState(idle);
  EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, 1);
  // After its strike the exit leaves alone a scale another state has set since.
  Enter(*step);
  step->HitCheck(1);
  timeManager->expectedTimeScale = 0.2f;
  fsm->ChangeState(idle);
  EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, 0.2f);
}

TEST_F(StrikeTest, TheClipEndDropsTheTargetAndRestartsTheTimeOut) {
  Enemy("a", {0, 0, 1.5f});
  Step();
  Enter(*step);
  hub->currentAttackIndex = 1;
  ASSERT_NE(finder->target.Get(), nullptr);
  random().ScriptFloats({});
  // The clip's end, reached the way the animation player reaches it: through the member.
  struct EndProbe : NormalAttack {
    static void End(NormalAttack& attack) { (attack.*(&EndProbe::OnClipEnd))(); }
  };
  EndProbe::End(*step);
  EXPECT_EQ(hub->currentAttackIndex, 0);
  EXPECT_EQ(finder->target.Get(), nullptr);
  EXPECT_TRUE(hub->ComboTimeoutRunning());
  EXPECT_EQ(fsm->GetCurrentState(), idle);
}

class TargetFinderTest : public CombatFixture {};

TEST_F(TargetFinderTest, NearestEnemyOfAnotherFactionWithinRange) {
  Enemy("friend", {0, 0, 1}, 0);
  EnemyBase& near = Enemy("near", {0, 0, 4});
  Enemy("far", {0, 0, 8});
  Step();
  EXPECT_EQ(finder->GetTarget(), &near);
  near.gameObject().SetActive(false);
  EXPECT_EQ(finder->GetTarget()->gameObject().name(), "far");
}

TEST_F(TargetFinderTest, AKeptTargetThatCannotBeTargetedIsReplaced) {
  EnemyBase& a = Enemy("a", {0, 0, 2});
  EnemyBase& b = Enemy("b", {0, 0, 5});
  Step();
  ASSERT_EQ(finder->GetTarget(), &a);
  a.canBeTarget = false;
  // The fresh search does not look at the flag: the nearest comes back.
  EXPECT_EQ(finder->GetTarget(), &a);
  a.gameObject().SetActive(false);
  EXPECT_EQ(finder->GetTarget(), &b);
}

TEST_F(TargetFinderTest, ATargetAtTheRangeStaysAndBeyondIsDropped) {
  EnemyBase& a = Enemy("a", {0, 0, 2});
  Step();
  ASSERT_EQ(finder->GetTarget(), &a);
  a.transform().SetPosition({0, 1, 12});
  EXPECT_EQ(finder->GetTarget(), &a);
  // Its own position beyond the range while its collider reaches in: found again by the search.
  a.transform().SetPosition({0, 1, 12.3f});
  Step();
  EXPECT_EQ(finder->GetTarget(), &a);
  a.transform().SetPosition({0, 1, 13.5f});
  Step();
  EXPECT_EQ(finder->GetTarget(), nullptr);
  EXPECT_EQ(finder->GetNearestEnemy({}), nullptr);
  EXPECT_TRUE(log().Contains("Transform list is empty or null."));
}

class ZipAttackTest : public CombatFixture {
 protected:
  void SetUp() override {
    CombatFixture::SetUp();
    zip = &AddAttack<WebZipAttack>("zip");
    zip->maxReach = 10;
    eng::GameObject& rope = CreateObject("ropeTemplate");
    rope.AddComponent<eng::LineRenderer>();
    ropeTemplate = &rope.AddComponent<ZippingRope>();
    rope.SetActive(false);
    shown = &modelNode->gameObject().AddComponent<PlayerModel>();
    shown->ultimateWeb = ropeTemplate;
    data->selectedModel = shown;
  }
  WebZipAttack* zip = nullptr;
  ZippingRope* ropeTemplate = nullptr;
  PlayerModel* shown = nullptr;
};

TEST_F(ZipAttackTest, ThePullBringsTheHeroToTheTargetsReach) {
  EnemyBase& a = Enemy("a", {0, 0, 6});
  Step();
  Enter(*zip);
  zip->Zip();
  EXPECT_NE(zip->webLine(), nullptr);
  EXPECT_EQ(a.blackboard.hitInfo->knockBackType, K::Slight) << "the tug";
  EXPECT_EQ(a.blackboard.hitInfo->damage, 0);
  StepSeconds(0.6f);
  EXPECT_NEAR(body->position().z, 6 - (a.radius + 1), 0.05f);
  EXPECT_EQ(zip->webLine(), nullptr) << "removed half a second after the zip";
}

TEST_F(ZipAttackTest, LeavingBeforeThePullCancelsItAndRemovesTheWeb) {
  Enemy("a", {0, 0, 6});
  Step();
  Enter(*zip);
  zip->Zip();
  eng::Ref<eng::GameObject> line = zip->webLine();
  ASSERT_TRUE(line);
  fsm->ChangeState(knockDown);
  StepSeconds(0.6f);
  EXPECT_NEAR(body->position().z, 0, 1e-4f) << "a knocked-down hero is not dragged back";
  EXPECT_FALSE(line);
}

TEST_F(ZipAttackTest, ASecondZipReplacesTheLine) {
  Enemy("a", {0, 0, 6});
  Step();
  Enter(*zip);
  zip->Zip();
  eng::Ref<eng::GameObject> first = zip->webLine();
  zip->Zip();
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(zip->webLine() != nullptr);
}

TEST_F(ZipAttackTest, EnteringRaisesTheHerosDodgeForEnemiesAboutToStrike) {
  EnemyBase& a = Enemy("a", {0, 0, 1.5f});
  Step();
  a.SetTarget(stats);
  a.BeginAttack();
  Enter(*zip);
  EXPECT_TRUE(a.blackboard.dodged);
  EXPECT_FALSE(a.ResolveStrike(K::Slight));
  EXPECT_EQ(stats->health->health, 100);
}

}  // namespace
}  // namespace game::test
