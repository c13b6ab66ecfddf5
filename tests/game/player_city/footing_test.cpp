// What the hero from his template can stand on and climb in the real city: the roof of a car in
// the street is ground like any other, and only the walls the city marks as climbable are
// climbed, whether he runs or jumps at them.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>

#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

constexpr eng::Vec2 kForward{0, 1};

bool OnFoot(const std::string& state) {
  return state == "SkitterIdle" || state == "Walk" || state == "Stop";
}

class FootingTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }
};

// A car standing in the street (a traffic car waiting for the one ahead): the hero dropped onto
// its roof stands there, and walks off it onto the street.
TEST_F(FootingTest, TheRoofOfAStandingCarIsGround) {
  const eng::Vec3 spot{2, 0, 30};  // the middle of a north-south street, between its lanes
  eng::GameObject* car =
      eng::Templates::Instantiate(world(), "TrafficCar", spot, eng::Quat::identity, nullptr);
  ASSERT_NE(car, nullptr);
  const auto* box = car->GetComponent<eng::BoxCollider>();
  ASSERT_NE(box, nullptr);
  const float roof = box->center().y + box->size().y / 2;
  PlaceHero({spot.x, roof + 2.5f, spot.z}, 0);

  ASSERT_TRUE(RunUntil(
      "stand on the car", [&] { return OnFoot(StateName()); }, 1.5f))
      << "still " << StateName() << " at height " << HeroPosition().y << "; " << Trace();
  Run({"stand", 1, {}});
  EXPECT_TRUE(OnFoot(StateName())) << Trace();
  EXPECT_NEAR(HeroPosition().y, roof + 1, 0.2f) << "not on the roof";

  // Forward, off the front of the car, down to the street: he goes on running there.
  Run({"walk off", 1.5f, {kForward}});
  Run({"stop", 1, {}});
  EXPECT_GT(HeroPosition().z, spot.z + 3) << Trace();
  EXPECT_NEAR(HeroPosition().y, 1, 0.2f) << "not down on the street";
  EXPECT_TRUE(OnFoot(StateName())) << Trace();
}

// Running or jumping at a south wall from 5 m: a wall the city marks climbable is climbed,
// another one stops him at its foot.
TEST_F(FootingTest, OnlyTheWallsMarkedClimbableAreClimbed) {
  const struct {
    bool climbable;
    bool jump;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.climbable ? "climbable" : "plain") + (c.jump ? ", jump" : ", run"));
    const CityBuilding* building = FindSouthFace(12, 60, c.climbable);
    ASSERT_NE(building, nullptr) << "the city has no such south wall";
    const float face = building->z - building->sizeZ / 2;
    PlaceHero({building->x, 0.5f, face - 5}, 0);
    Hands hands{kForward};
    hands.jump = c.jump;
    bool climbed = false;
    float highest = 0;
    for (int frame = 0; frame < 60 * 3; ++frame) {
      if (frame == 6) hands.jump = false;  // a tap, not a held button
      SetHands(hands);
      StepChecked("at the wall");
      climbed = climbed || In("climb");
      highest = std::max(highest, HeroPosition().y);
    }
    EXPECT_EQ(climbed, c.climbable)
        << "wall of the building at " << building->x << ", " << building->z << "; " << Trace();
    if (!c.climbable) {
      EXPECT_LT(highest, 6) << "went up a wall that is not climbable";
      EXPECT_NEAR(HeroPosition().z, face, 1.5f) << "not stopped at the wall";
    }
    SetHands({});
  }
}

}  // namespace
}  // namespace game::test
