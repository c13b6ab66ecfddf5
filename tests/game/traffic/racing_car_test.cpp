// The runaway car: driving its loop, braking to a stop and pushing traffic aside.
#include "game/city/chase/racing_car.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/physics/rigidbody.h"
#include "game/city/traffic/traffic_vehicle.h"
#include "tests/game/traffic/traffic_fixture.h"

namespace game::test {
namespace {

using eng::Vec3;

class RacingCarTest : public TrafficFixture {
 protected:
  // A square loop 100 m a side.
  Route& Square() {
    eng::GameObject& parent = CreateObject("Route");
    const Vec3 corners[] = {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}};
    for (int i = 0; i < 4; ++i) {
      CreateObject("Waypoint_" + std::to_string(i), &parent).transform().SetPosition(corners[i]);
    }
    Route& route = parent.AddComponent<Route>();
    route.BuildFromChildren(parent.transform());
    return route;
  }

  RacingCar& MakeCar(Route& route) {
    eng::GameObject* made =
        eng::Templates::Instantiate(world(), "RacingCar", Vec3{}, eng::Quat::identity, nullptr);
    EXPECT_NE(made, nullptr);
    RacingCar* car = made->GetComponent<RacingCar>();
    car->route = route;
    return *car;
  }
};

TEST_F(RacingCarTest, StartsAtARandomNodeAndDrivesTheLoop) {
  Route& route = Square();
  random().ScriptInts({2});
  RacingCar& car = MakeCar(route);
  Step(1);
  EXPECT_EQ(car.currentWaypont.Get(), route.waypoints[2].Get());
  EXPECT_FLOAT_EQ(car.speed, 30);
  EXPECT_FALSE(car.escaped);
  EXPECT_TRUE(car.CanZip());
  // 400 m of loop at 30 m/s: after about 14 s it has passed every node and is back near 2.
  std::set<SideWalkWaypoint*> reached;
  for (int i = 0; i < 60 * 14; ++i) {
    Step(1);
    reached.insert(car.currentWaypont.Get());
  }
  EXPECT_EQ(reached.size(), 4u);
  EXPECT_LT((car.transform().position() - Vec3{100, 0, 100}).Magnitude(), 25);
}

TEST_F(RacingCarTest, BrakingFromThirtyTakesAboutThreeSecondsAndNeverGoesBelowZero) {
  Route& route = Square();
  RacingCar& car = MakeCar(route);
  Step(1);
  float held = 0;
  while (car.speed > 1 && held < 10) {
    car.Decelarate();
    Step(1);
    held += frameDelta();
  }
  EXPECT_NEAR(held, 29.0f / 9.0f, 0.05f);
  for (int i = 0; i < 60; ++i) car.Decelarate(), Step(1);
  EXPECT_EQ(car.speed, 0);
  // The brakes squeal all the while, from the shipped clip: no frame of it asks for a missing one.
  ASSERT_NE(car.brakeSound.Get(), nullptr);
  EXPECT_TRUE(car.brakeSound->isPlaying());
  EXPECT_FALSE(log().Contains("AudioSource")) << "a brake sound without its clip warns each frame";
  // Letting go keeps the speed reached, and silences them.
  car.speed = 12;
  car.NotDecelarate();
  Step(10);
  EXPECT_EQ(car.speed, 12);
  EXPECT_FALSE(car.brakeSound->isPlaying());
}

TEST_F(RacingCarTest, StopRaisesCarStoppedOnceAndHaltsTheCar) {
  Route& route = Square();
  RacingCar& car = MakeCar(route);
  int stopped = 0;
  car.carStopped.Add([&] { ++stopped; });
  Step(2);
  car.Stop();
  EXPECT_EQ(stopped, 1);
  EXPECT_EQ(car.speed, 0);
  const Vec3 at = car.transform().position();
  Step(30);
  EXPECT_EQ(car.transform().position(), at);
}

TEST_F(RacingCarTest, ARouteOfOneNodeLeavesTheCarStanding) {
  eng::GameObject& parent = CreateObject("Route");
  CreateObject("Waypoint_0", &parent).transform().SetPosition({5, 0, 5});
  Route& route = parent.AddComponent<Route>();
  route.BuildFromChildren(parent.transform());
  RacingCar& car = MakeCar(route);
  Step(30);
  EXPECT_EQ(car.transform().position(), (Vec3{5, 0, 5}));
}

TEST_F(RacingCarTest, TrafficItHitsIsPushedAlongTheCarsForward) {
  Route& route = Square();
  random().ScriptInts({0});
  RacingCar& car = MakeCar(route);
  car.baseSpeed = 10;
  // A traffic car standing in the chase car's way, 15 m east of node 0.
  eng::GameObject* parked = eng::Templates::Instantiate(world(), "TrafficCar", Vec3{15, 0, 0},
                                                        eng::Quat::identity, nullptr);
  ASSERT_NE(parked, nullptr);
  eng::Rigidbody* body = parked->GetComponent<eng::Rigidbody>();
  ASSERT_TRUE(RunUntil([&] { return body->velocity().x > 1; }, 180));
  StepSeconds(0.1f);
  EXPECT_GT(body->velocity().x, 1.5f) << "a push of 300 on a car of 150 kg, on top of the knock";
}

}  // namespace
}  // namespace game::test
