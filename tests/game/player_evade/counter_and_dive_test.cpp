/*
 * Drives the down-evade counter and the dive attack on the hero rig of EvadeFixture. A strike test
 * places enemies that log their hits, steps once so they start, names a target on the hub and
 * enters the state. It then calls HitCheck by hand with the knock-back kind that the clip event
 * would carry. What came of it is read from the enemies' logs, the hub's combo count and attack
 * index, the skill's cooldown and the time manager's scale.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/enemies/enemy.h"
#include "game/foundation/assets/skin.h"
#include "game/player/evade/dive_attack.h"
#include "game/player/evade/evade_down.h"
#include "game/player/evade/skill_state_base.h"
#include "tests/game/player_evade/evade_fixture.h"

namespace game::test {
namespace {

// A mob of the older class that logs a hit and then lets Enemy::Hit act on it, so one strike can
// be checked both in the log and in the health it cost.
class RecordingOlderMob : public game::Enemy {
  SF_TYPE(RecordingOlderMob)
 public:
  std::vector<TakenHit> taken;
  // Logging comes before the forward, so the entry holds damage and kind as they arrived, whatever
  // the base class goes on to do with the same HitInfo.
  bool Hit(const HitInfoPtr& hitInfo) override {
    taken.push_back({hitInfo->damage, hitInfo->knockBackType});
    return Enemy::Hit(hitInfo);
  }
};

class CounterTest : public EvadeFixture {
 protected:
  void SetUp() override {
    EvadeFixture::SetUp();
    counter = &AddReal<EvadeDown>("counter");
    counter->maxReach = 10;
    counter->testAnimation = eng::ClipTransition("EvadeDownKick");
    Boxes(*counter, {0, 1, 1.5f}, {6, 3, 3});
    // The counter is the real state, while the two combo steps are plain TestStates: the tests
    // only ask which of them was entered.
    hub->counters = {counter};
    combo0 = &AddState<TestState>("combo0");
    combo1 = &AddState<TestState>("combo1");
    hub->attackCombo = {combo0, combo1};
  }
  EvadeDown* counter = nullptr;
  TestState* combo0 = nullptr;
  TestState* combo1 = nullptr;
};

TEST_F(CounterTest, StrikesEveryVictimOneKindLighterForTenDamage) {
  struct Case {
    const char* name;
    int eventKind;
    KnockBackType dealt;
  };
  // The kind drops by one, but never from Slight to None: 3 gives Medium, 2 gives Slight, 1 stays
  // Slight and 0 stays None.
  const Case cases[] = {
      {"strong becomes medium", 3, KnockBackType::Medium},
      {"medium becomes slight", 2, KnockBackType::Slight},
      {"slight stays slight", 1, KnockBackType::Slight},
      {"none stays none, never below it", 0, KnockBackType::None},
  };
  RecordingEnemy& aimed = Enemy("aimed", {0, 0, 1});
  RecordingEnemy& beside = Enemy("beside", {1.5f, 0, 1.5f});
  RecordingEnemy& away = Enemy("away", {0, 0, 8});  // outside the volume
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same enemies and hub serve all four cases. Without clearing, the second case would find
    // two logged hits and a combo count carried over from the first.
    aimed.taken.clear();
    beside.taken.clear();
    hub->currentCombo = 0;
    hub->SetTarget(&aimed);
    Enter(*counter);
    ASSERT_EQ(fsm->GetCurrentState(), counter);
    ASSERT_EQ(counter->recordedTarget(), &aimed);
    counter->HitCheck(c.eventKind);
    // The second enemy was never the hub's target. It is struck because it stands in the counter's
    // box, and with the same damage and kind as the target.
    for (RecordingEnemy* e : {&aimed, &beside}) {
      ASSERT_EQ(e->taken.size(), 1u) << e->gameObject().name();
      EXPECT_EQ(e->taken[0].damage, EvadeDown::kCounterDamage);
      EXPECT_EQ(e->taken[0].kind, c.dealt);
    }
    EXPECT_TRUE(away.taken.empty());
    EXPECT_EQ(hub->currentCombo, 1);  // one combo hit however many were struck
    EXPECT_EQ(counter->recordedTarget(), &aimed);
  }
}

// A mob of the older class keeps its own hit entry: the counter reaches it there, for the
// counter's damage and one kind lighter, and films the counter with its camera.
TEST_F(CounterTest, ReachesOlderMobsThroughTheirOwnHitAndSwitchesOnTheTargetsCounterCamera) {
  RecordingEnemy& aimed = Enemy("aimed", {0, 0, 1});
  eng::GameObject& cam = CreateObject("CounterCam");
  // The camera starts switched off, so finding it active later can only come from entering the
  // counter.
  cam.SetActive(false);
  // The target now carries two components that take hits, its RecordingEnemy and this Enemy, which
  // also supplies the camera. The size check at the end proves that one strike does not reach the
  // recorder twice.
  aimed.gameObject().AddComponent<game::Enemy>().counterCam = &cam;
  eng::GameObject& old = CreateObject("older");
  old.SetLayer(kEnemyLayer);
  old.transform().SetPosition({-1.5f, 0, 1.5f});
  Health& oldLife = old.AddComponent<Health>();
  oldLife.maxHealth = oldLife.health = 50;
  old.AddComponent<eng::BoxCollider>().SetSize({1, 2, 1});
  RecordingOlderMob& older = old.AddComponent<RecordingOlderMob>();
  older.health = &oldLife;
  Step();
  counter->triggerCinemaCam = true;
  hub->SetTarget(&aimed);
  Enter(*counter);
  EXPECT_TRUE(cam.activeSelf());
  counter->HitCheck(static_cast<int>(KnockBackType::Strong));
  EXPECT_EQ(oldLife.health, 50 - EvadeDown::kCounterDamage);
  ASSERT_EQ(older.taken.size(), 1u);
  EXPECT_EQ(older.taken[0].kind, KnockBackType::Medium);
  EXPECT_EQ(older.taken[0].damage, EvadeDown::kCounterDamage);
  ASSERT_EQ(aimed.taken.size(), 1u) << "a Damageble carrying the older class is struck once";
  EXPECT_EQ(aimed.gameObject().GetComponent<Health>()->health, 1000 - EvadeDown::kCounterDamage);
}

TEST_F(CounterTest, AnEmptyStrikeCountsNoComboAndTheComboGoesOnAfterCanCombo) {
  RecordingEnemy& aimed = Enemy("aimed", {0, 0, 1});
  Step();
  hub->SetTarget(&aimed);
  hub->ShuffleCombo();
  // Index 0 marks the first step as done. Going on therefore leads to combo1, whereas a fresh
  // combo would start at combo0, and the last check tells the two apart.
  hub->currentAttackIndex = 0;
  Enter(*counter);
  // The target vanishes between entry and strike, so HitCheck meets a recorded target that no
  // longer exists and has nobody left to hit.
  world().DestroyImmediate(aimed.gameObject());
  counter->HitCheck(2);
  EXPECT_EQ(hub->currentCombo, 0);
  counter->CanCombo();
  input->attack = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), combo1);  // the next step, not a fresh combo
}

TEST_F(CounterTest, CinematicSlowMotionIsRestoredByTheStrikeOrByLeavingEarly) {
  RecordingEnemy& aimed = Enemy("aimed", {0, 0, 1});
  Step();
  counter->triggerCinemaCam = true;
  // Time slowed on entry has two ways back to 1: the strike restores it at once, and leaving
  // restores it when no strike came. The first pass also shows that leaving after the strike keeps
  // it at 1.
  for (bool strikeFirst : {true, false}) {
    SCOPED_TRACE(strikeFirst ? "struck, then left" : "left before the strike");
    hub->SetTarget(&aimed);
    Enter(*counter);
    EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, Attack::kCinemaTimeScale);
    if (strikeFirst) {
      counter->HitCheck(2);
      EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, 1);
    }
    fsm->ChangeState(idle);
    EXPECT_FLOAT_EQ(timeManager->expectedTimeScale, 1);
  }
}

TEST_F(CounterTest, RunsUpToTheTargetUntilWithinItsReach) {
  // On a floor: the run-up holds the hero down.
  eng::GameObject& floor = CreateObject("floor");
  // Centred at -0.5 with a height of 1, the floor has its top at y 0. The hero's box, 1.8 high
  // around a root at y 1, begins at 0.1, just above it.
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<eng::BoxCollider>().SetSize({100, 1, 100});
  root->AddComponent<eng::BoxCollider>().SetSize({0.5f, 1.8f, 0.5f});
  // Placed at the hero's own root height, so the 6 m between them are purely horizontal and the
  // velocity to expect lies along z.
  RecordingEnemy& aimed = Enemy("aimed", {0, 1, 6});
  Step();
  hub->SetTarget(&aimed);
  Enter(*counter);
  Step();
  EXPECT_NEAR(body->velocity().z, counter->moveToEnemySpeed, 1e-2f);
  EXPECT_NEAR(body->velocity().y, EvadeDown::kRunUpFall, 1e-2f);
  // The run-up counts as over once the speed falls below 0.001, the root of the squared limit.
  // Only then is the gap worth measuring.
  ASSERT_TRUE(RunUntil([&] { return body->velocity().SqrMagnitude() < 1e-6f; }, 60));
  const float gap = (aimed.transform().position() - root->transform().position()).Magnitude();
  EXPECT_LE(gap, aimed.radius + EvadeDown::kRunUpSlack + 0.5f);
}

class DiveAttackTest : public EvadeFixture {
 protected:
  void SetUp() override {
    EvadeFixture::SetUp();
    dive = &AddReal<DiveAttack>("diveAttack");
    dive->skillAnimation = eng::ClipTransition("DiveAttack");
    dive->skillAnimation.fadeDuration = 0;
    dive->skillData = &skill;
    // Entering the dive writes the started cooldown into this same Skill, which the cooldown test
    // reads back.
    skill.coolDown = 8;
    Boxes(*dive, {0, 0, 0}, {6, 3, 6});
    combo0 = &AddState<TestState>("combo0");
    combo1 = &AddState<TestState>("combo1");
    hub->attackCombo = {combo0, combo1};
  }
  Skill skill;
  DiveAttack* dive = nullptr;
  TestState* combo0 = nullptr;
  TestState* combo1 = nullptr;
};

TEST_F(DiveAttackTest, TheLandingStrikesWithTheEventsKindAndARolledDamage) {
  RecordingEnemy& aimed = Enemy("aimed", {0, 0, 1});
  RecordingEnemy& beside = Enemy("beside", {2, 0, 0});
  Step();
  hub->SetTarget(&aimed);
  Enter(*dive);
  // Unlike the counter, the dive passes the event's kind on unreduced. Its damage is rolled, hence
  // a range around the hero's fixed 10 instead of one value.
  dive->HitCheck(static_cast<int>(KnockBackType::Strong));
  for (RecordingEnemy* e : {&aimed, &beside}) {
    ASSERT_EQ(e->taken.size(), 1u);
    EXPECT_EQ(e->taken[0].kind, KnockBackType::Strong);  // off the target too
    EXPECT_GE(e->taken[0].damage, 9);
    EXPECT_LE(e->taken[0].damage, 11);
  }
  EXPECT_EQ(hub->currentCombo, 1);
}

TEST_F(DiveAttackTest, ALandingOnNothingCountsNoCombo) {
  Enter(*dive);
  dive->HitCheck(3);
  EXPECT_EQ(hub->currentCombo, 0);
}

TEST_F(DiveAttackTest, StartsTheCooldownCutByTheWornSkin) {
  struct Case {
    const char* name;
    float bonus;
    float cooldown;
  };
  const Case cases[] = {
      {"no bonus", 1, 8},
      {"a bonus of 2 halves it", 2, 4},
      {"an unusable bonus counts as none", 0, 8},
  };
  // The worn skin's bonus divides the cooldown: 8 / 1 is 8 and 8 / 2 is 4. A bonus of 0 cannot
  // divide, so it leaves the full 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Skin skin;
    skin.cooldownBonus = c.bonus;
    EXPECT_FLOAT_EQ(SkillStateBase::StartedCooldown(skill, &skin), c.cooldown);
  }
  Enter(*dive);
  EXPECT_FLOAT_EQ(skill.currentCooldown, 8);  // no skin worn
}

TEST_F(DiveAttackTest, HoldsTheFallingPoseUntilTheGroundIsNearThenANewComboOnAttack) {
  Enter(*dive);
  dive->Falling();
  EXPECT_FLOAT_EQ(dive->clipState().speed(), DiveAttack::kHeldPoseSpeed);
  // Starting from index 1 makes the outcome telling: a restarted combo must end on combo0 with the
  // index back at 0.
  hub->currentAttackIndex = 1;
  dive->CanCombo();
  input->attack = true;
  Step();
  EXPECT_EQ(fsm->GetCurrentState(), combo0);
  EXPECT_EQ(hub->currentAttackIndex, 0);
}

}  // namespace
}  // namespace game::test

// The class lives in an unnamed namespace, so it can only be registered from this source file; the
// qualified name still finds it here.
SF_REGISTER(game::test::RecordingOlderMob, "Test.RecordingOlderMob", SF_BASES(game::Enemy));
