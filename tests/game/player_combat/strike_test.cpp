/*
 * Plays attack states against real enemies and colliders and checks what each strike, handover and
 * exit leaves behind. A test places enemies, steps a frame, enters the attack from idle and then
 * calls the strike or the zip by hand where the game's animation would. On entry the attack takes
 * its target from the finder and may pass control on to a leap, the air zip or walking; a strike
 * then hits what lies in its box volumes, and the hub counts the combo. The last fixture adds a
 * rope template and a model for the web line of the zip attack.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/player/combat/air_zip_attack.h"
#include "game/player/combat/normal_attack.h"
#include "game/player/combat/web_zip_attack.h"
#include "game/player/player/player_model.h"
#include "game/player/web/zipping_rope.h"
#include "tests/game/player_combat/combat_fixture.h"

namespace game::test {
namespace {

using K = KnockBackType;

// On the target a kind is kept, except that None is raised to Slight. Off the target Strong
// becomes Medium and Medium becomes Slight, but Slight stays Slight, and None stays None. With the
// last argument false nothing is lowered, and a number outside the known kinds gives None.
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
    // The base set-up comes first because AddAttack hangs the state under the hero's root and the
    // next lines use the hub.
    CombatFixture::SetUp();
    step = &AddAttack<NormalAttack>("step");
    // The reach decides between punching and handing over: the tests put a target at 1.5 to be
    // struck and one at 6 to be out of reach.
    step->maxReach = 3;
    hub->attackCombo = {step};
  }
  NormalAttack* step = nullptr;
};

TEST_F(StrikeTest, TheTargetGetsTheEventKindAndOthersOneLessEachWithItsOwnRoll) {
  EnemyBase& a = Enemy("a", {0, 0, 1.5f});
  EnemyBase& b = Enemy("b", {0, 0, 2.5f});
  // Centred at z 2 with a full size of 4, the box spans z 0 to 4 and so holds both enemies.
  Boxes(*step, {0, 0, 2}, {4, 4, 4});
  Step();
  Enter(*step);
  ASSERT_EQ(step->recordedTarget(), &a);
  // The rolls are used in the order the victims are struck: the nearer takes 10 plus a tenth, 11,
  // and the other 10 less a tenth, 9.
  random().ScriptFloats({0.1f, -0.1f});
  step->HitCheck(static_cast<int>(K::Medium));
  ASSERT_TRUE(a.blackboard.hitInfo && b.blackboard.hitInfo);
  EXPECT_EQ(a.blackboard.hitInfo->knockBackType, K::Medium);
  EXPECT_EQ(b.blackboard.hitInfo->knockBackType, K::Slight);
  EXPECT_EQ(a.health->health, 100 - 11);
  EXPECT_EQ(b.health->health, 100 - 9);
  EXPECT_EQ(hub->currentCombo, 1) << "one combo hit per strike, not per victim";
  // A second strike overwrites the hit info of the first. None is raised to Slight for the target
  // only, so the same event leaves the two victims with different kinds.
  step->HitCheck(static_cast<int>(K::None));
  EXPECT_EQ(a.blackboard.hitInfo->knockBackType, K::Slight);
  EXPECT_EQ(b.blackboard.hitInfo->knockBackType, K::None);
}

TEST_F(StrikeTest, AnEmptyStrikeCountsNoCombo) {
  Enemy("far", {0, 0, 2});
  // The box lies behind the hero while the enemy stands in front, so the strike happens but
  // touches nobody. It is still marked as triggered; only the combo and its time-out stay
  // untouched.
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
  // The second call adds its box to the hit box component the first one made, so a single strike
  // goes through both volumes. Each contact draws its own roll and does 10 damage: 100 becomes 80.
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
  // At 6 the enemy is beyond the step's reach of 3 but inside the leap's 10, so entering the step
  // changes state again before Enter returns. Once the leap's reach is cut to 5 nothing covers the
  // distance.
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
  // The limit lies between 0.4 and 0.6 and works both ways: from a floor at 3 an enemy at 0 is
  // also an air zip. The last case has both at 1, which shows that the difference counts and not
  // the height in the world.
  const std::vector<Case> cases = {
      {0, 0, false}, {0, 0.4f, false}, {0, 0.6f, true}, {3, 0, true}, {1, 1, false}};
  for (const Case& c : cases) {
    const eng::Vec3 standing{0, c.heroFloor + StandingHeight(), 0};
    root->transform().SetPosition(standing);
    // Transform and rigidbody are moved together, so that neither pulls the hero back to the place
    // of the previous case when the frame is stepped.
    body->SetPosition(standing);
    EnemyBase& e = Enemy("e", {0, c.enemyY, 1.5f});
    Step();
    Enter(*step);
    EXPECT_EQ(fsm->GetCurrentState() == &airZip, c.airZip)
        << "hero on a floor at " << c.heroFloor << ", enemy at " << c.enemyY;
    fsm->ChangeState(idle);
    // Removed at once and not at the end of a frame, so the next case finds its own enemy and not
    // this one.
    world().DestroyImmediate(e.gameObject());
  }
}

// Entering lowers the expected scale to 0.4, and the strike decides who owns it from then on: an
// exit before the strike puts back 1, an exit after it changes nothing.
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
  // Stands for a combo that has moved past its only step, so the 0 checked below comes from the
  // clip's end and not from the starting value.
  hub->currentAttackIndex = 1;
  ASSERT_NE(finder->target.Get(), nullptr);
  random().ScriptFloats({});
  // The clip's end, reached the way the animation player reaches it: through the member.
  struct EndProbe : NormalAttack {
    // A protected member may only be named through the derived class, so the pointer is taken from
    // EndProbe; it can then be applied to a plain NormalAttack.
    static void End(NormalAttack& attack) { (attack.*(&EndProbe::OnClipEnd))(); }
  };
  EndProbe::End(*step);
  EXPECT_EQ(hub->currentAttackIndex, 0);
  EXPECT_EQ(finder->target.Get(), nullptr);
  EXPECT_TRUE(hub->ComboTimeoutRunning());
  EXPECT_EQ(fsm->GetCurrentState(), idle);
}

class TargetFinderTest : public CombatFixture {};

// Group 0 counts as the hero's own side, so the friend at 1 is passed over although it is the
// closest. Switching off the enemy at 4 leaves the one at 8.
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
  // Unlike the flag, an inactive object is out of reach for the fresh search as well, and the
  // farther enemy takes over.
  a.gameObject().SetActive(false);
  EXPECT_EQ(finder->GetTarget(), &b);
}

TEST_F(TargetFinderTest, ATargetAtTheRangeStaysAndBeyondIsDropped) {
  EnemyBase& a = Enemy("a", {0, 0, 2});
  Step();
  ASSERT_EQ(finder->GetTarget(), &a);
  // Raised to the height of the hero's root, so the distance is 12 along z alone, and a distance
  // equal to the range still counts as within it.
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
    // The template is itself a root object with a rope, so left active it would be counted by
    // ShownRopes and draw a line of its own.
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
  // The tug goes out at once as a hit of kind Slight with no damage, while the pull needs time:
  // the hero ends short of the enemy's centre by its radius plus 1 m.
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
  // Held apart from the attack, because webLine() is empty after the exit while the object itself
  // lives on, switched off.
  eng::Ref<eng::GameObject> line = zip->webLine();
  ASSERT_TRUE(line);
  fsm->ChangeState(knockDown);
  StepSeconds(0.6f);
  EXPECT_NEAR(body->position().z, 0, 1e-4f) << "a knocked-down hero is not dragged back";
  EXPECT_EQ(zip->webLine(), nullptr);
  ASSERT_TRUE(line) << "kept for the next zip";
  EXPECT_FALSE(line->activeSelf()) << "but no longer shown";
}

// The lines shown in the scene, and the one the zip holds.
int ShownRopes(eng::World& world) {
  int shown = 0;
  for (eng::GameObject* root : world.activeScene().roots()) {
    if (root->activeInHierarchy() && root->GetComponent<ZippingRope>()) ++shown;
  }
  return shown;
}

TEST_F(ZipAttackTest, ASecondZipReplacesTheLine) {
  EnemyBase& a = Enemy("a", {0, 0, 6});
  Step();
  Enter(*zip);
  zip->Zip();
  Step();
  a.transform().SetPosition({1, 0, 6});
  zip->Zip();
  Step();
  EXPECT_EQ(ShownRopes(world()), 1) << "one line, toward the second point";
  const auto* rope = zip->webLine() ? zip->webLine()->GetComponent<ZippingRope>() : nullptr;
  ASSERT_NE(rope, nullptr);
  // The point lies 2 m above the enemy's position at the moment of the zip, so moving it to x 1
  // gives (1, 2, 6).
  EXPECT_EQ(rope->zipPoint, (eng::Vec3{1, 2, 6}));
}

// Each zip's line reaches for that zip's point from the shown model's left hand, and starts over
// from the hand, whether it is the line of an earlier zip kept switched off or a new one; a
// new skin's template makes a new line, and the old one goes.
TEST_F(ZipAttackTest, EachZipsLineStartsOverAtTheHandTowardItsOwnPoint) {
  EnemyBase& a = Enemy("a", {0, 0, 6});
  eng::GameObject& handObject = CreateObject("hand");
  handObject.transform().SetPosition({0.3f, 1.4f, 0});
  shown->leftHand = &handObject.transform();
  ropeTemplate->quality = 8;
  Step();
  const ZippingRope* first = nullptr;
  struct Zip {
    eng::Vec3 enemy;
    bool newSkin;
  };
  // The first two zips share a template and must give the same rope object; the third changes the
  // skin and must give another.
  for (const Zip& z : {Zip{{0, 0, 6}, false}, Zip{{2, 0, 5}, false}, Zip{{-1, 0, 7}, true}}) {
    SCOPED_TRACE(z.enemy.x);
    if (z.newSkin) {
      eng::GameObject& other = CreateObject("otherRope");
      other.AddComponent<eng::LineRenderer>();
      ZippingRope& otherRope = other.AddComponent<ZippingRope>();
      otherRope.quality = 8;
      shown->ultimateWeb = &otherRope;
      other.SetActive(false);
    }
    a.transform().SetPosition(z.enemy);
    // Going through idle ends the earlier zip state before it starts again, so each round tests a
    // fresh entry with whatever line was kept.
    Enter(*zip);
    zip->Zip();
    Step();
    ASSERT_NE(zip->webLine(), nullptr);
    const auto* rope = zip->webLine()->GetComponent<ZippingRope>();
    ASSERT_NE(rope, nullptr);
    if (!first) first = rope;
    EXPECT_EQ(rope == first, !z.newSkin) << "the kept line serves while the template is the same";
    EXPECT_EQ(rope->side, HandSide::Left);
    EXPECT_EQ(rope->zipPoint, z.enemy + eng::Vec3(0, 2, 0));
    EXPECT_EQ(rope->webShooterTransform.Get(), &handObject.transform());
    // One frame in, the far end has left the hand and covered part of the way to this zip's
    // point, on the straight way there: not coming from where an earlier zip's line ended.
    const eng::Vec3 hand{0.3f, 1.4f, 0};
    const eng::Vec3 end = rope->currentGrapplePosition;
    // The far end flies to a spot 1 m below the zip point. For the first enemy that is (0, 1, 6),
    // about 6.02 m from the hand.
    const eng::Vec3 target = rope->zipPoint - eng::Vec3::up;
    const float way = eng::Vec3::Distance(hand, target);
    EXPECT_GT(eng::Vec3::Distance(hand, end), 0.1f);
    EXPECT_GT(eng::Vec3::Distance(end, target), 0.5f);
    // The two parts add up to the whole distance only when the end lies on the straight segment; a
    // detour from an older line's end would make the sum longer.
    EXPECT_NEAR(eng::Vec3::Distance(hand, end) + eng::Vec3::Distance(end, target), way, 1e-3f);
    EXPECT_EQ(ShownRopes(world()), 1);
    StepSeconds(0.6f);
    EXPECT_EQ(ShownRopes(world()), 0) << "removed half a second after the zip";
  }
}

TEST_F(ZipAttackTest, EnteringRaisesTheHerosDodgeForEnemiesAboutToStrike) {
  EnemyBase& a = Enemy("a", {0, 0, 1.5f});
  Step();
  a.SetTarget(stats);
  a.BeginAttack();
  // Entry alone must mark the enemy's pending attack as dodged. Its strike then resolves to false,
  // and the hero keeps his 100 health.
  Enter(*zip);
  EXPECT_TRUE(a.blackboard.dodged);
  EXPECT_FALSE(a.ResolveStrike(K::Slight));
  EXPECT_EQ(stats->health->health, 100);
}

}  // namespace
}  // namespace game::test
