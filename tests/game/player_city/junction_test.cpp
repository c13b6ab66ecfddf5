// The hero from his template standing on a junction of the real city while its traffic comes and
// goes: no car runs into him, the cars keep off the crossing and leave him every way out, and
// they drive on once he has walked off.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/world.h"
#include "game/city/traffic/traffic_controller.h"
#include "game/city/traffic/traffic_vehicle.h"
#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

class JunctionTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }

  // Where the north-south street along x = 2 crosses the east-west one along z = -26.
  static constexpr float kJunctionX = 2;
  static constexpr float kJunctionZ = -26;
  static constexpr int kCars = 30;  // the densest traffic the settings give
};

TEST_F(JunctionTest, TheTrafficNeverWallsInAHeroStandingOnACrossing) {
  auto* traffic = world().FindFirstOfType<TrafficController>();
  ASSERT_NE(traffic, nullptr);
  traffic->SetVehicleCount(kCars);

  const struct {
    const char* way;
    eng::Vec2 toward;
    float yaw;  // facing that way
  } ways[] = {
      {"east", {1, 0}, 90}, {"north", {0, 1}, 0}, {"west", {-1, 0}, 270}, {"south", {0, -1}, 180}};
  auto onCrossing = [&](const eng::Vec3& p) {
    return std::fabs(p.x - kJunctionX) < TrafficController::kJunctionHalfWidth &&
           std::fabs(p.z - kJunctionZ) < TrafficController::kJunctionHalfWidth;
  };
  auto crossingClear = [&] {
    for (int i = 0; i < traffic->madeCount(); ++i) {
      if (onCrossing(traffic->vehicle(i)->transform().position())) return false;
    }
    return true;
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.way);
    // From the pavement at a corner, he steps onto the crossing when no car is on it. (A hop
    // starts each spell of standing, which the fixture allows 20 s.)
    Hands hop;
    hop.jump = true;
    bool clear = false;
    for (int tries = 0; tries < 4 && !clear; ++tries) {
      PlaceHero({kJunctionX + 8, 0.5f, kJunctionZ + 8}, 0);
      Run({"hop", 0.1f, hop});
      Run({"land", 1.5f, {}});
      clear = RunUntil("wait at the kerb", crossingClear, 6);
    }
    ASSERT_TRUE(clear) << "the crossing is never clear of cars";
    const eng::Vec3 placed{kJunctionX, 1, kJunctionZ};
    PlaceHero({placed.x, 0.5f, placed.z}, w.yaw);
    float pushed = 0;
    float nearest = std::numeric_limits<float>::max();
    for (int frame = 0; frame < 60 * 10; ++frame) {
      StepChecked("stand on the crossing");
      const eng::Vec3 at = HeroPosition();
      pushed = std::max(pushed, std::hypot(at.x - placed.x, at.z - placed.z));
      for (int i = 0; i < traffic->madeCount(); ++i) {
        const eng::Vec3 p = traffic->vehicle(i)->transform().position();
        nearest = std::min(nearest, std::hypot(p.x - at.x, p.z - at.z));
      }
    }
    int waiting = 0;
    for (int i = 0; i < traffic->madeCount(); ++i) {
      const eng::Vec3 p = traffic->vehicle(i)->transform().position();
      if (std::hypot(p.x - kJunctionX, p.z - kJunctionZ) < 25 && traffic->SpeedOf(i) < 0.1f) {
        ++waiting;
      }
    }
    EXPECT_GT(waiting, 0) << "no car came by: the test shows nothing";
    EXPECT_LT(pushed, 0.3f) << "a car ran into him";
    // Past him in its lane a car keeps 3 m off; nearer, it is in his face.
    EXPECT_GT(nearest, 2.5f) << "a car came up to him on the crossing";

    Run({"hop", 0.1f, hop});  // off that way, and he walks on
    Run({"land", 1.5f, {}});
    Hands hands;
    hands.toward = w.toward;
    Run({"walk off", 3, hands});
    const eng::Vec3 at = HeroPosition();
    EXPECT_GT(std::hypot(at.x - placed.x, at.z - placed.z), 10) << "walled in; " << Trace();
    SetHands({});
  }
}

}  // namespace
}  // namespace game::test
