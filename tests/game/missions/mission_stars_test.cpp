// Stars: the time-star rule (strictly below each value; nothing for a failure) and the drawn
// stars of the missions that have no rule of their own.
#include <gtest/gtest.h>

#include <set>

#include "game/missions/mission.h"
#include "game/missions/mission_records.h"
#include "tests/support/world_fixture.h"

namespace game::test {
namespace {

// A time equal to a value misses that star, so 20 s earns two stars where 19.99 s earns three. A
// failure gets none, even at 0 s.
TEST(TimeStars, EachValueTheTimeIsStrictlyBelowEarnsAStar) {
  MissionCondition c;
  c.value_1 = 20;
  c.value_2 = 30;
  c.value_3 = 40;
  struct Case {
    float elapsed;
    bool failed;
    int stars;
  };
  for (const Case& row :
       {Case{0, false, 3}, Case{19.99f, false, 3}, Case{20, false, 2}, Case{29.5f, false, 2},
        Case{30, false, 1}, Case{39.99f, false, 1}, Case{40, false, 0}, Case{500, false, 0},
        Case{0, true, 0}, Case{25, true, 0}}) {
    SCOPED_TRACE(::testing::Message() << row.elapsed << (row.failed ? " failed" : " won"));
    EXPECT_EQ(c.TimeStars(row.elapsed, row.failed), row.stars);
  }
}

// Each value is compared by itself, without stopping at the first one missed. A time of 70 s
// misses 60 but is below 90 and 120, so it earns two stars.
TEST(TimeStars, ValuesOutOfOrderCountEachOnItsOwn) {
  MissionCondition c;
  c.value_1 = 120;
  c.value_2 = 60;
  c.value_3 = 90;
  EXPECT_EQ(c.TimeStars(70, false), 2);
  EXPECT_EQ(c.TimeStars(59, false), 3);
}

class DrawnStarsTest : public eng::test::WorldFixture {};

TEST_F(DrawnStarsTest, TheBaseDrawsAnyOfZeroToThreeFreshEachTime) {
  Mission& mission = CreateObject("Mission").AddComponent<Mission>();
  std::set<int> seen;
  // With 200 draws over four values, the chance that an even draw leaves one out is negligible.
  for (int i = 0; i < 200; ++i) {
    const int stars = mission.CheckResult();
    ASSERT_GE(stars, 0);
    ASSERT_LE(stars, 3);
    seen.insert(stars);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
  // A scripted 3 comes back unchanged, so the draw's upper end is included.
  random().ScriptInts({3});
  EXPECT_EQ(mission.CheckResult(), 3);
}

}  // namespace
}  // namespace game::test
