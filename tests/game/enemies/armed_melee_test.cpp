// The armed mob's brawlers from their shipped templates and graphs: the wind-up announced, the
// blow landing from its clip with the kind of its weapon, the announcement taken back, and a
// dodged wind-up that never strikes.
#include <gtest/gtest.h>

#include "tests/game/enemies/armed_mob_fixture.h"

namespace game::test {
namespace {

class ArmedMeleeTest : public ArmedMobFixture {};

TEST_F(ArmedMeleeTest, ABrawlerAnnouncesStrikesWithHisWeaponsKindAndTakesItBack) {
  struct Case {
    const char* kind;
    KnockBackType blow;
    float multiplier;
  };
  const Case cases[] = {{"MobHand", KnockBackType::Slight, 1},
                        {"MobClub", KnockBackType::Medium, 1.2f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    hero->hits.clear();
    hero->announced = 0;
    EnemyFlexible& mob = Spawn(c.kind, {0, 0, 1.5f});
    mob.overrideDamage = 10;
    ASSERT_TRUE(RunUntil([&] { return hero->alerts == 1; }, 60)) << "the wind-up is announced";
    ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 180));
    EXPECT_EQ(hero->hits[0].knockBackType, c.blow);
    EXPECT_NEAR(hero->hits[0].damage, 10 * c.multiplier, 10 * c.multiplier * 0.1f + 1);
    EXPECT_EQ(hero->hits[0].source.Get(), &mob.transform());
    EXPECT_EQ(hero->alerts, 0) << "the blow takes the announcement back";
    EXPECT_EQ(hero->announced, 1);
    world().Destroy(mob.gameObject());
    Step();
  }
}

TEST_F(ArmedMeleeTest, ADodgedWindUpNeverStrikes) {
  EnemyFlexible& mob = Spawn("MobHand", {0, 0, 1.5f});
  ASSERT_TRUE(RunUntil([&] { return hero->alerts == 1; }, 60));
  HeroDodges();
  EXPECT_EQ(hero->alerts, 0);
  // The wind-up fails on the dodge; the next round waits out the dodge's cool-down first.
  StepSeconds(1.0f);
  EXPECT_TRUE(hero->hits.empty());
  ASSERT_TRUE(RunUntil([&] { return !hero->hits.empty(); }, 400)) << "he comes again";
  (void)mob;
}

}  // namespace
}  // namespace game::test
