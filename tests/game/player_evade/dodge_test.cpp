/*
 * Checks how a dodge picks an enemy to counter, what it does to strikes already under way, and
 * where it ends. Enemies announce a strike on the hero, which lists them in the manager's
 * targetingEnemies. Entering the dodge picks its candidate from that list and then empties it.
 * When the slide ends, the hero goes to the counter state if there is a live candidate and the
 * counter skill is unlocked, otherwise to low idle.
 */
#include "game/player/evade/dodge.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/player/evade/evade_down.h"
#include "tests/game/player_evade/evade_fixture.h"

namespace game::test {
namespace {

class DodgeTest : public EvadeFixture {
 protected:
  void SetUp() override {
    EvadeFixture::SetUp();
    dodge = &AddReal<Dodge>("dodgeLeft");
    dodge->dodgeDirection = DodgeDirection::Left;
    dodge->dodgeSpeed = 8;
    dodge->dodgeAnimation = eng::ClipTransition("DodgeLeft");
    dodge->counterSkillData = counterSkill.get();
    counter = &AddState<TestState>("counter");
    hub->counters = {counter};
  }
  // Adds the very Skill object that the dodge's counterSkillData points to, which is what makes
  // the counter available.
  void Unlock() { save->unlockedSkills.push_back(counterSkill.get()); }
  // The hero root stands at (0, 1, 0); an enemy's chest is 1 m above its root.
  Dodge* dodge = nullptr;
  TestState* counter = nullptr;
};

TEST_F(DodgeTest, TheCounterCandidateIsTheFirstAnnouncerWithinReach) {
  struct Case {
    const char* name;
    std::vector<eng::Vec3> announcers;  // in announcement order
    bool unlocked;
    int candidate;  // index into announcers, -1 none
    bool counters;
  };
  // Order decides, not distance: of announcers at 4 m and 2 m the one at 4 m wins because it came
  // first. The last row separates the two results, since a locked skill still yields a candidate
  // but no counter.
  const std::vector<Case> cases = {
      {"nobody announced", {}, true, -1, false},
      {"an announcer 6 m away is out of reach", {{6, 0, 0}}, true, -1, false},
      {"exactly 5 m is in reach", {{0, 0, 5}}, true, 0, true},
      {"the earlier of two in reach", {{0, 0, 4}, {0, 0, 2}}, true, 0, true},
      {"one out of reach, then one in", {{9, 0, 0}, {0, 0, 3}}, true, 1, true},
      {"a locked counter turns but ends in low idle", {{0, 0, 3}}, false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    save->unlockedSkills.clear();
    if (c.unlocked) Unlock();
    // The slide of the previous case moved the hero, and the distances in the table hold only from
    // this spot.
    body->SetPosition({0, 1, 0});
    std::vector<RecordingEnemy*> enemies;
    for (std::size_t i = 0; i < c.announcers.size(); ++i) {
      enemies.push_back(&Enemy("enemy" + std::to_string(i), c.announcers[i]));
    }
    Step();  // the enemies start
    for (RecordingEnemy* e : enemies) Announce(*e);
    // Dropping the target first means that a target found after the slide was set by the dodge or
    // its counter.
    finder->DropTarget();
    Enter(*dodge);
    const Damageble* expected =
        c.candidate >= 0 ? enemies[static_cast<std::size_t>(c.candidate)] : nullptr;
    EXPECT_EQ(dodge->counterCandidate(), expected);
    EXPECT_EQ(dodge->endsInCounter(), c.counters);
    ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != dodge; }, 120));
    EXPECT_EQ(fsm->GetCurrentState(), c.counters ? static_cast<PlayerStateBase*>(counter)
                                                 : static_cast<PlayerStateBase*>(idleLow));
    if (c.counters) {
      EXPECT_EQ(finder->target.Get(), expected);
    }
    // Both the enemies and their announcements must go, or the next case would start with earlier
    // announcers ahead of its own.
    for (RecordingEnemy* e : enemies) world().DestroyImmediate(e->gameObject());
    manager->targetingEnemies.clear();
  }
}

TEST_F(DodgeTest, TheDodgeMakesEveryPendingStrikeOnTheHeroMissAndWithdrawsTheAlerts) {
  Unlock();
  RecordingEnemy& near = Enemy("near", {0, 0, 3});
  RecordingEnemy& far = Enemy("far", {20, 0, 0});
  RecordingEnemy& other = Enemy("other", {0, 0, -3});
  eng::GameObject& decoy = CreateObject("decoy");
  decoy.AddComponent<Health>();
  Damageble& bystander = decoy.AddComponent<Damageble>();
  Step();
  Announce(near);
  Announce(far);
  // This enemy winds up against the bystander, so it never enters the hero's list, which is why
  // two entries are expected from three attackers.
  other.SetTarget(&bystander);
  other.BeginAttack();
  ASSERT_EQ(manager->targetingEnemies.size(), 2u);

  Enter(*dodge);
  // Seen before the notice withdrew it: near is still the candidate.
  EXPECT_EQ(dodge->counterCandidate(), &near);
  EXPECT_TRUE(manager->targetingEnemies.empty());
  // False means the strike missed. The far enemy misses as well: being out of reach rules it out
  // as a candidate, not from the dodge's effect.
  EXPECT_FALSE(near.ResolveStrike(KnockBackType::Medium));
  EXPECT_FALSE(far.ResolveStrike(KnockBackType::Medium));
  EXPECT_TRUE(other.ResolveStrike(KnockBackType::Medium));  // not aimed at the hero
  EXPECT_EQ(health->health, 100);
}

TEST_F(DodgeTest, ACandidateDestroyedDuringTheSlideEndsInLowIdle) {
  Unlock();
  RecordingEnemy& near = Enemy("near", {0, 0, 3});
  Step();
  Announce(near);
  Enter(*dodge);
  ASSERT_EQ(dodge->counterCandidate(), &near);
  world().DestroyImmediate(near.gameObject());
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != dodge; }, 120));
  EXPECT_EQ(fsm->GetCurrentState(), idleLow);
}

TEST_F(DodgeTest, SlidesAlongTheModelsAxisAndLeavesTheEngineAtFullSpeed) {
  // A yaw of 90 degrees turns forward from +z to +x and left from -x to +z, so a dodge speed of 8
  // must show up entirely on z.
  modelNode->SetRotation(eng::Quat::Euler(0, 90, 0));  // facing +x: left is +z
  Enter(*dodge);
  Step();
  ASSERT_EQ(fsm->GetCurrentState(), dodge);
  const eng::Vec3 v = body->velocity();
  EXPECT_NEAR(v.x, 0, 1e-3f);
  EXPECT_NEAR(v.z, 8, 1e-3f);
  // The engine is slowed by hand so that the return to 1 can only be the work of leaving the
  // dodge.
  eng::Time::SetTimeScale(world(), 0.2f);
  fsm->ChangeState(idle);
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), 1);
  // The slide's end no longer acts for a dodge that was left.
  StepSeconds(1);
  EXPECT_EQ(fsm->GetCurrentState(), idle);
}

}  // namespace
}  // namespace game::test
